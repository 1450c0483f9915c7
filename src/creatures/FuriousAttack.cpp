/*
 * Plays an attack as a chain of steps driven from Update. showTargets arms it; a tap on an enemy
 * sets rotate, and from then on each frame orbits the action camera and closes on the prey. Coming
 * within reach starts the AttackCombo coroutine, which ends through cancelCompilation and
 * BiteImageStay. Time scale, cameras, GUI and the run clip's layer are changed at the start and
 * put back along that ending, so a new way out of an attack must restore them too.
 */
#include "creatures/FuriousAttack.h"

#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/media/Animation.h"
#include "platform/media/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace wl {

WL_REGISTER_COMPONENT(FuriousAttack);

namespace {

constexpr float kSlowMotion = 0.5f;
constexpr float kStrikeDistance = 3;
constexpr float kPounceSpeed = 14;      // units per second of game time
constexpr float kOrbitSpeed = 70;       // degrees per second of game time
constexpr float kStrikeFieldOfView = 22;
constexpr float kRestFieldOfView = 31;
constexpr int kRunningLayer = 20;
// Each wait follows the start of a bite clip, so the combo holds the close view for 0.2 + 0.4 =
// 0.6 seconds.
constexpr float kFirstBite = 0.2f;
constexpr float kSecondBite = 0.4f;
constexpr float kBitePictureSeconds = 1;

// Markers of enemies that are gone or carry none are skipped.
void showMarker(const Ref<GameObject>& enemy, bool shown) {
    if (!enemy) return;
    if (Transform* marker = enemy->transform().Find("target")) marker->gameObject().SetActive(shown);
}

}  // namespace

void FuriousAttack::Start() { questM = FindObjectOfType<QuestManager>(); }

void FuriousAttack::Update() {
    // Runs before the tap is handled, because choosePreyUnderPointer uses the cameras picked here.
    if (startFollow) chooseActiveCharacter();
    // A press that a button took is no tap in the world.
    if (Input::GetMouseButtonDown(0) && !Input::pointerPressTaken() && enableAttack) choosePreyUnderPointer();
    if (rotate) {
        circleActionCamera();
        MoveTowardsTarget(PreyObject);
    }
}

// The last active character wins; entries the content left empty are skipped.
void FuriousAttack::chooseActiveCharacter() {
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (!players[i] || !players[i]->activeSelf()) continue;
        // A character with no camera at its index gets an empty MainCam, not the one of an earlier
        // match.
        MainCam = i < Cams.size() ? Cams[i] : Ref<GameObject>();
        player = players[i];
    }
    Transform* camera = player->transform().Find("ActionCamera");
    ActionCamera = camera ? &camera->gameObject() : nullptr;
    startFollow = false;
}

void FuriousAttack::choosePreyUnderPointer() {
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    // A miss, or a hit on something that is no enemy, returns with enableAttack still set, so the
    // person can tap again.
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit)) return;
    GameObject& prey = hit.collider->gameObject();
    if (!prey.CompareTag("Enemy")) return;
    Debug::Log(prey.name());
    PreyObject = prey;
    rotate = true;
    // A new prey is a new approach, so one already within reach is struck at once.
    run = true;
    ActionCamera->SetActive(true);
    MainCam->SetActive(false);
    questM->hideGUI();
    disableTargets();
    AttackCompilation();
    // Further taps are ignored until showTargets arms the attack again.
    enableAttack = false;
}

// About the world's vertical axis through the model, turning the camera with its position.
void FuriousAttack::circleActionCamera() {
    Transform& camera = ActionCamera->transform();
    const Vec3 centre = mainModel->transform().position();
    camera.LookAt(centre);
    // The same turn is applied to the camera's offset and to its rotation, so it keeps its
    // distance and stays aimed at the model. At 70 degrees per second a full circle takes about
    // 5.1 seconds of game time.
    const Quat turn = Quat::angleAxis(kOrbitSpeed * Time::deltaTime(), Vec3::up());
    camera.setPosition(centre + turn * (camera.position() - centre));
    camera.setRotation(turn * camera.rotation());
}

void FuriousAttack::showTargets() {
    // Rebuilt on every arming, so enemies that have gone since the last one drop out of the list.
    Enemies.clear();
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy")) Enemies.push_back(enemy);
    for (const Ref<GameObject>& enemy : Enemies) showMarker(enemy, true);
    enableAttack = true;
}

void FuriousAttack::disableTargets() {
    for (const Ref<GameObject>& enemy : Enemies) showMarker(enemy, false);
}

void FuriousAttack::AttackCompilation() {
    Time::setTimeScale(kSlowMotion);
    clips().setLayer(running->name, kRunningLayer);
    clips().Play(running->name);
    ActionCamera->SetActive(true);
}

// Straight at the prey, its height included, until within reach; exactly at reach nothing happens.
void FuriousAttack::MoveTowardsTarget(Ref<GameObject> target) {
    const Vec3 toPrey = target->transform().position() - transform().position();
    const float distance = toPrey.length();
    if (distance > kStrikeDistance) {
        run = true;
        transform().LookAt(PreyObject->transform().position());
        // Scaled by frame time: prey standing 10 units away leaves 7 to cover, half a second of
        // game time at 14 units per second, or one real second in slow motion.
        const Vec3 step = distance > 0.00001f ? toPrey / distance * kPounceSpeed * Time::deltaTime() : Vec3{};
        required(GetComponent<CharacterController>()).Move(step);
    } else if (distance < kStrikeDistance && run) {
        actionCamera().fieldOfView = kStrikeFieldOfView;
        stopRunning();
        StartCoroutine(AttackCombo());
        // Update keeps calling this while the combo plays, and without the reset every frame
        // within reach would start another one.
        run = false;
    }
}

Routine FuriousAttack::AttackCombo() {
    clips().Play(attack->name);
    co_await Seconds(kFirstBite);
    clips().Play(attack->name);
    co_await Seconds(kSecondBite);
    cancelCompilation();
    questM->showGUI();
    StartCoroutine(BiteImageStay());
}

// Ends the chase by clearing rotate and undoes the slow motion and the zoom. It does not turn the
// main camera back on; BiteImageStay does that.
void FuriousAttack::cancelCompilation() {
    rotate = false;
    ActionCamera->SetActive(false);
    stopRunning();
    actionCamera().fieldOfView = kRestFieldOfView;
    Time::setTimeScale(1);
}

Routine FuriousAttack::BiteImageStay() {
    ActionCamera->SetActive(false);
    MainCam->SetActive(true);
    biteImage->gameObject().SetActive(true);
    co_await Seconds(kBitePictureSeconds);
    biteImage->gameObject().SetActive(false);
}

Animation& FuriousAttack::clips() const { return required(mainModel->GetComponent<Animation>()); }

Camera& FuriousAttack::actionCamera() const { return required(ActionCamera->GetComponent<Camera>()); }

void FuriousAttack::stopRunning() {
    clips().Stop(running->name);
    // Undoes the raised layer that AttackCompilation gave the run clip.
    clips().setLayer(running->name, 0);
}

}  // namespace wl
