#include "creatures/WeakAI.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace wl {

WL_REGISTER_COMPONENT(WeakAI);

namespace {

constexpr int kHurtLayer = 10;
constexpr float kFade = 0.2f;
constexpr float kKnockBackSeconds = 0.2f;
constexpr float kKnockBackSpeed = 6;  // units per second
constexpr int kAllLayers = ~0;

struct FlightDirection {
    Vec3 local;
    int angle;
};
// Back, left, right: the model turns to face where it runs while the root keeps its heading.
constexpr FlightDirection kFlights[] = {{{0, 0, -1}, 180}, {{-1, 0, 0}, -90}, {{1, 0, 0}, 90}};

}  // namespace

void crossFadeLegacy(const Ref<GameObject>& model, const AssetRef<AnimationClip>& clip, float seconds) {
    auto* clips = model->GetComponent<Animation>();
    if (clips && clip) clips->CrossFade(clip->name, seconds);
}

CharacterController& controllerOf(const Component& enemy) {
    return required(enemy.GetComponent<CharacterController>());
}

void WeakAI::Start() {
    if (!mainModel) mainModel = gameObject();
    followState = AIState::Idle;
    if (useAnimController) {
        if (!animator) animator = mainModel->GetComponent<Animator>();
        return;
    }
    auto* clips = mainModel->GetComponent<Animation>();
    if (!clips) return;
    if (idleAnimation) clips->Play(idleAnimation->name);
    if (hurtAnimation) clips->setLayer(hurtAnimation->name, kHurtLayer);
}

void WeakAI::Update() {
    if (RunningInRange) {
        controllerOf(*this).Move(transform().TransformDirection(runDirection) * speed * Time::deltaTime());
        return;
    }
    followTarget = nullptr;
    detectPlayers();
    if (useAnimController) animator->SetBool("hurt", flinch);
    if (flinch) controllerOf(*this).Move(knock * kKnockBackSpeed * Time::deltaTime());
}

// Every player collider in range becomes the follow target, but one detection starts one flight:
// a second flight would turn the model a second time.
void WeakAI::detectPlayers() {
    for (Collider* found : Physics::OverlapSphere(transform().position(), detectRange, kAllLayers)) {
        if (!found->CompareTag("Player")) continue;
        followTarget = found->transform();
        if (!RunningInRange) StartCoroutine(running());
    }
}

void WeakAI::chooseRunDirection() {
    const FlightDirection& chosen = kFlights[Random::Range(0, 3)];
    runDirection = chosen.local;
    angle = chosen.angle;
}

// Yaw only; the model's pitch and roll stay.
void WeakAI::turnModel(int degrees) {
    Transform& model = mainModel->transform();
    Vec3 euler = model.eulerAngles();
    euler.y += static_cast<float>(degrees);
    model.setEulerAngles(euler);
}

Routine WeakAI::running() {
    if (allowTurn)
        chooseRunDirection();
    else
        runDirection = {0, 0, -1};
    RunningInRange = true;
    followState = AIState::Moving;
    turnModel(angle);
    crossFadeLegacy(mainModel, movingAnimation, kFade);
    co_await Seconds(static_cast<float>(turnDelay));
    turnModel(-angle);
    crossFadeLegacy(mainModel, idleAnimation, kFade);
    followState = AIState::Idle;
    RunningInRange = false;
}

void WeakAI::Flinch(Vec3) {
    if (stability) return;
    knock = transform().TransformDirection({0, 0, -1});
    StartCoroutine(KnockBack());
    if (!useAnimController) {
        if (auto* clips = mainModel->GetComponent<Animation>(); clips && hurtAnimation) clips->Play(hurtAnimation->name);
        crossFadeLegacy(mainModel, movingAnimation, kFade);
    }
    followState = AIState::Moving;
}

// The knock-back only moves the creature; it stays shaken (`Moving`, wandering frozen) until a
// flight's end rests it.
Routine WeakAI::KnockBack() {
    flinch = true;
    co_await Seconds(kKnockBackSeconds);
    flinch = false;
}

}  // namespace wl
