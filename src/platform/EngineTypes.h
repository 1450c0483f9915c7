#pragma once
// The engine, kit and SDK types that the game's component headers name in their fields and
// operations. Visiting a `Ref<T>` field (loading, cloning, checking) needs T complete, so the
// engine's own classes come in whole; the SDK handles are only held, never visited.
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AppOpenAd.h"
#include "platform/AppStateNotifier.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CarController.h"
#include "platform/CharacterController.h"
#include "platform/ConsentService.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/NavMeshAgent.h"
#include "platform/OnScreenControls.h"
#include "platform/RawImage.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/ScrollRect.h"
#include "platform/ShineEffect.h"
#include "platform/Text.h"
#include "platform/ThirdPersonController.h"
#include "platform/ThirdPersonInputState.h"
#include "platform/TouchControlsAdapter.h"
#include "platform/VirtualCamera.h"
#include "platform/WaypointFollower.h"

namespace wl {

// Advertising SDK handles that the advert facade holds
class BannerView;
class InterstitialAd;
class RewardedAd;

}  // namespace wl
