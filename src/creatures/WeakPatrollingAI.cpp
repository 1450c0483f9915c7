/*
 * Wanders by switching between standing and walking on a single timer. Start copies the model,
 * clips and animator choice from the WeakAI on the same object, so later changes to those settings
 * there are not picked up. Update moves the creature and calls startWalk or stopWalk, each of
 * which resets the timer as it changes the phase.
 */
#include "creatures/WeakPatrollingAI.h"

#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/media/Animator.h"
#include "platform/physics/CharacterController.h"

namespace wl {

WL_REGISTER_COMPONENT(WeakPatrollingAI);

namespace {
constexpr int kStanding = 0;
constexpr int kWalking = 1;
constexpr float kFade = 0.2f;
}  // namespace

void WeakPatrollingAI::Start() {
    ai = GetComponent<WeakAI>();
    // Repeats the fallback in WeakAI::Start, so the model is found whichever Start runs first.
    mainModel = ai->mainModel ? ai->mainModel : Ref<GameObject>(gameObject());
    useAnimController = ai->useAnimController;
    movingAnimation = ai->movingAnimation;
    idleAnimation = ai->idleAnimation;
    if (useAnimController) animator = ai->animator ? ai->animator : Ref<Animator>(mainModel->GetComponent<Animator>());
}

void WeakPatrollingAI::Update() {
    // Returning before the timer advances is what freezes the phase.
    if (ai->followState != AIState::Idle) return;
    if (state == kWalking) controllerOf(*this).Move(transform().forward() * speed * Time::deltaTime());
    if (state == kStanding && wait >= idleDuration) startWalk();
    // A walk begun on the line above has wait at 0, so with a positive moveDuration it cannot end
    // in the same frame.
    if (state == kWalking && wait >= moveDuration) stopWalk();
    wait += Time::deltaTime();
}

void WeakPatrollingAI::startWalk() {
    Vec3 euler = transform().eulerAngles();
    // Whole degrees from 0 to 359; the upper bound is left out.
    euler.y = static_cast<float>(Random::Range(0, 360));
    transform().setEulerAngles(euler);
    if (useAnimController)
        animator->SetBool("run", true);
    else
        crossFadeLegacy(mainModel, movingAnimation, kFade);
    wait = 0;
    state = kWalking;
}

void WeakPatrollingAI::stopWalk() {
    if (useAnimController)
        animator->SetBool("run", false);
    else
        crossFadeLegacy(mainModel, idleAnimation, kFade);
    wait = 0;
    state = kStanding;
}

}  // namespace wl
