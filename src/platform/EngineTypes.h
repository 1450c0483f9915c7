#pragma once
// The engine, kit and SDK types that the game's component headers name in their fields and
// operations. Visiting a `Ref<T>` field (loading, cloning, checking) needs T complete, so the
// engine's own classes come in whole, and so do the advert handles of the simulated networks.
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/BannerView.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/InterstitialAd.h"
#include "platform/Light.h"
#include "platform/RawImage.h"
#include "platform/Renderer.h"
#include "platform/RewardedAd.h"
#include "platform/ScrollRect.h"
#include "platform/ShineEffect.h"
#include "platform/Text.h"
#include "platform/VirtualCamera.h"
#include "platform/WaypointFollower.h"

namespace wl {

// Physics, navigation and the input and vehicle kits
class Collider;
class Rigidbody;
class CharacterController;
class NavMeshAgent;
class ThirdPersonController;
class ThirdPersonInputState;
class TouchControlsAdapter;
class OnScreenControls;
class CarController;

// The app-open advert and consent SDKs: handles they hand out, and the app's foreground state
class AppOpenAd;
class ConsentForm;
enum class AppState;

}  // namespace wl
