/*
 * Drives an animator's hand, foot and look-at goals from target transforms. Start fetches the
 * Animator that the IK pass writes to, so it has to run before the first pass. SetPair and
 * SetfootPair change the targets by index into bodyTransform, and OnAnimatorIK applies them on its
 * next call, as the mode flags direct.
 */
#include "presentation/UseIK.h"

#include "platform/core/Registry.h"

namespace wl {

WL_REGISTER_COMPONENT(UseIK);

void UseIK::Start() { m_Animator = GetComponent<Animator>(); }

// A number without a prepared pair leaves the targets as they are.
const HandPair* UseIK::pair(int pairNo) const {
    // With three pairs, 0 to 2 are valid, while -1 and 3 give nullptr, which both setters take as
    // no change.
    if (pairNo < 0 || static_cast<std::size_t>(pairNo) >= bodyTransform.size()) return nullptr;
    return &bodyTransform[static_cast<std::size_t>(pairNo)];
}

void UseIK::SetPair(int pairNo) {
    const HandPair* p = pair(pairNo);
    if (!p) return;
    // An empty entry keeps that hand's earlier target, so a pair can move one hand alone.
    if (p->leftHand) m_LeftHPosition = p->leftHand;
    if (p->rightHand) m_RightHPosition = p->rightHand;
}

// The feet take the same prepared pairs: left entry for the left foot, right for the right.
void UseIK::SetfootPair(int pairNo) {
    const HandPair* p = pair(pairNo);
    if (!p) return;
    if (p->leftHand) m_LeftFPosition = p->leftHand;
    if (p->rightHand) m_RightFPosition = p->rightHand;
}

void UseIK::OnAnimatorIK(int) {
    // The first flag set wins: with useHand and isSelfie both true, the hands are placed and the
    // gaze is not.
    if (useHand) {
        reach(AvatarIKGoal::LeftHand, m_LeftHPosition);
        reach(AvatarIKGoal::RightHand, m_RightHPosition);
    } else if (useHandNFoot) {
        reach(AvatarIKGoal::LeftHand, m_LeftHPosition);
        reach(AvatarIKGoal::RightHand, m_RightHPosition);
        reach(AvatarIKGoal::LeftFoot, m_LeftFPosition);
        reach(AvatarIKGoal::RightFoot, m_RightFPosition);
    } else if (isSelfie) {
        gazeAt(m_LookAtObject);
        reach(AvatarIKGoal::RightHand, m_RightHPosition);
    } else if (lookingAt) {
        gazeAt(m_LookAtObject);
    } else {
        releaseAll();
    }
}

void UseIK::reach(AvatarIKGoal goal, const Ref<Transform>& at) {
    Animator& animator = *m_Animator;
    // Weight 1 puts the goal fully on the target; 0 would leave the animated pose.
    animator.SetIKPositionWeight(goal, 1);
    animator.SetIKRotationWeight(goal, 1);
    animator.SetIKPosition(goal, at->position());
    animator.SetIKRotation(goal, at->rotation());
}

void UseIK::gazeAt(const Ref<Transform>& at) {
    m_Animator->SetLookAtWeight(1);
    m_Animator->SetLookAtPosition(at->position());
}

void UseIK::releaseAll() {
    Animator& animator = *m_Animator;
    for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        animator.SetIKPositionWeight(hand, 0);
        animator.SetIKRotationWeight(hand, 0);
    }
    animator.SetLookAtWeight(0);
}

}  // namespace wl
