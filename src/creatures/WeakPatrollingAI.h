#pragma once
#include "creatures/WeakAI.h"

namespace wl {

// Random wandering of a weak creature at rest: it stands `idleDuration` seconds, then walks
// `moveDuration` seconds in a new random heading. Frozen, phase and timer, while the `WeakAI`
// beside it is not Idle.
class WeakPatrollingAI : public Component {
    WL_COMPONENT(WeakPatrollingAI)
public:
    float speed = 4;  // units per second

private:
    Ref<WeakAI> ai;
    int state = 0;  // 0 standing, 1 walking
    AssetRef<AnimationClip> movingAnimation;
    AssetRef<AnimationClip> idleAnimation;
    Ref<GameObject> mainModel;

public:
    float idleDuration = 2;
    float moveDuration = 3;

private:
    bool useAnimController = false;
    Ref<Animator> animator;
    float wait = 0;  // seconds into the current phase

public:
    template <class V>
    void visit(V& v) { FIELD(speed); FIELD(idleDuration); FIELD(moveDuration); }

    void Start() override;
    void Update() override;

    bool walking() const { return state == 1; }

private:
    void startWalk();
    void stopWalk();
};

}  // namespace wl
