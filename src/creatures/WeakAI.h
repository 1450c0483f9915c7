#pragma once
#include "creatures/AIState.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

namespace wl {

class Animation;
class Animator;
class CharacterController;

// A weak creature that never attacks: whenever a player comes within `detectRange` it turns away
// and runs off for `turnDelay` seconds; a hit knocks it back. `WeakPatrollingAI` reads
// `followState` to wander while it is at rest.
class WeakAI : public Component {
    WL_COMPONENT(WeakAI)
public:
    Ref<GameObject> mainModel;    // yawed during a flight; carries the animation
    Ref<Transform> followTarget;  // the last player collider detected this frame

private:
    Vec3 runDirection;  // in the root's local space
    int angle = 180;    // degrees added to the model's yaw for a flight

public:
    float detectRange = 15;
    float speed = 4;    // flight, units per second
    int turnDelay = 4;  // flight, whole seconds
    bool allowTurn = false;  // flee back, left or right at random instead of always back
    bool useAnimController = false;
    Ref<Animator> animator;
    AssetRef<AnimationClip> movingAnimation;
    AssetRef<AnimationClip> idleAnimation;
    AssetRef<AnimationClip> hurtAnimation;
    bool flinch = false;  // being knocked back
    bool stability = false;  // ignores Flinch

private:
    bool RunningInRange = false;  // a flight is in progress

public:
    AIState followState = AIState::Idle;

private:
    Vec3 knock;  // world direction of the knock-back

public:
    template <class V>
    void visit(V& v) {
        FIELD(mainModel); FIELD(followTarget); FIELD(detectRange); FIELD(speed); FIELD(turnDelay);
        FIELD(allowTurn); FIELD(useAnimController); FIELD(animator); FIELD(movingAnimation);
        FIELD(idleAnimation); FIELD(hurtAnimation); FIELD(flinch); FIELD(stability); FIELD(followState);
    }

    void Start() override;
    void Update() override;

    // Knocks the enemy back along its root's backward direction; `dir` is not used.
    void Flinch(Vec3 dir);

    bool fleeing() const { return RunningInRange; }

private:
    void detectPlayers();
    void chooseRunDirection();
    void turnModel(int degrees);
    Routine running();
    Routine KnockBack();
};

// What the two enemy components share: the model's legacy clips, faded by name. A model without
// an animation component, or a clip the content left unset, is skipped.
void crossFadeLegacy(const Ref<GameObject>& model, const AssetRef<AnimationClip>& clip, float seconds);
CharacterController& controllerOf(const Component& enemy);

}  // namespace wl
