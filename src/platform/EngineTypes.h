#pragma once
// The engine, kit and SDK types that the game's component headers name in their fields and
// operations. A field `Ref<Image>` only needs Image declared, but visiting it (loading, cloning,
// checking) needs Image complete in every file that includes the component's header: when an
// engine header lands, its declarations here give way to an include of that header.

namespace wl {

// UI
class Image;
class Button;
class Text;
class Canvas;
class RawImage;
class ScrollView;

// Animation and audio
class Animator;
class Animation;
class AudioSource;

// Rendering
class Light;
class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;

// Physics and navigation
class Collider;
class Rigidbody;
class CharacterController;
class NavMeshAgent;

// Kits: camera rig, third-person input, vehicle, waypoint movement, UI effects
class VirtualCamera;
class ThirdPersonController;
class ThirdPersonInputState;
class TouchControlsAdapter;
class OnScreenControls;
class CarController;
class WaypointFollower;
class ShineEffect;

// Advertising and consent SDKs: handles the SDKs hand out, and the app's foreground state
class BannerView;
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
class ConsentForm;
enum class AppState;

}  // namespace wl
