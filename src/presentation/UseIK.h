#pragma once
#include "platform/core/Engine.h"
#include "platform/media/Animator.h"
#include "presentation/HandPair.h"

namespace wl {

// Places an animated character's hands, feet and gaze on targets during the animator's IK pass:
// hands only, hands and feet, a selfie (gaze and right hand) or a gaze alone.
class UseIK : public Component, public AnimatorIKStep {
    WL_COMPONENT(UseIK)
public:
    Ref<Transform> m_LeftHPosition;
    Ref<Transform> m_RightHPosition;
    Ref<Transform> m_LeftFPosition;
    Ref<Transform> m_RightFPosition;
    bool isSelfie = false;
    bool lookingAt = false;
    Ref<Transform> m_LookAtObject;
    List<HandPair> bodyTransform;
    bool useHand = false;
    bool useHandNFoot = false;

private:
    Ref<Animator> m_Animator;

public:
    template <class V>
    void visit(V& v) {
        FIELD(m_LeftHPosition); FIELD(m_RightHPosition); FIELD(m_LeftFPosition); FIELD(m_RightFPosition);
        FIELD(isSelfie); FIELD(lookingAt); FIELD(m_LookAtObject); FIELD(bodyTransform); FIELD(useHand);
        FIELD(useHandNFoot);
    }
    template <class M>
    static void methods(M& m) { METHOD(SetPair); METHOD(SetfootPair); }

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;

    void SetPair(int pairNo);
    void SetfootPair(int pairNo);

private:
    const HandPair* pair(int pairNo) const;
    void reach(AvatarIKGoal goal, const Ref<Transform>& at);
    void gazeAt(const Ref<Transform>& at);
    void releaseAll();
};

}  // namespace wl
