#pragma once
// An animation controller's state as data: the parameters and triggers the game sets, the state
// played on each layer, the last cross-fade, layer weights and IK goals. A front end animates
// from it; tests and scripted play read it.
//
// Parameters are permissive: a name the controller asset does not declare is still recorded,
// silently, since a controller only lists names. Playing a state the controller does not
// declare (when it declares any) is an error line, and the layer keeps its state.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace wl {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// A component on an animated object that places its IK goals: the object's animator runs the
// step once a frame in its IK pass, after the frame's updates, while both are enabled.
class AnimatorIKStep {
public:
    AnimatorIKStep() { ++alive_; }
    AnimatorIKStep(const AnimatorIKStep&) { ++alive_; }
    AnimatorIKStep& operator=(const AnimatorIKStep&) = default;
    virtual ~AnimatorIKStep() { --alive_; }
    virtual void OnAnimatorIK(int layerIndex) = 0;
    // How many steps exist: while none does, animators skip looking for theirs every frame.
    static int alive() { return alive_; }

private:
    static inline int alive_ = 0;
};

class Animator final : public Component {
    WL_COMPONENT(Animator)
public:
    AssetRef<AnimatorController> runtimeAnimatorController;
    float speed = 1;
    bool applyRootMotion = false;
    template <class V>
    void visit(V& v) {
        FIELD(runtimeAnimatorController);
        FIELD(speed);
        FIELD(applyRootMotion);
    }

    // A new controller starts with fresh parameters, states, weights and IK goals.
    void setController(AssetRef<AnimatorController> controller);

    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Unset or of another kind reads false, 0, 0.
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    // A trigger stays set until reset, since nothing here consumes it.
    bool triggerSet(const std::string& name) const;
    // How often the trigger was set, so that repeated sets can be told apart.
    int triggerCount(const std::string& name) const;

    // Layer -1 (and any negative layer) is the base layer.
    void Play(const std::string& state, int layer = 0);
    // The duration is a share of the target state's length; in fixed time it is seconds.
    void CrossFade(const std::string& state, float duration, int layer = 0);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = 0);
    // The state last played or faded to, else the controller's first state on the base layer, else "".
    std::string currentState(int layer = 0) const;
    // Clips playing on the layer: the one of its current state, none before any state or while
    // the animator is not running (inactive object or disabled component).
    int playingClipCount(int layer = 0) const;

    struct CrossFadeRecord {
        std::string state;
        float duration = 0;
        bool fixedTime = false;
        int layer = 0;
    };
    const std::optional<CrossFadeRecord>& lastCrossFade() const { return lastCrossFade_; }

    // Clamped to 0..1. The base layer weighs 1 and the others 0 until set.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // The IK pass of the base layer.
    void LateUpdate() override;

    void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    Quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vec3& position);
    void SetLookAtWeight(float weight);
    Vec3 lookAtPosition() const { return lookAt_.position; }
    float lookAtWeight() const { return lookAt_.weight; }

    // One line for text play: "state Idle, Walk=true, Speed=2.0", parameters in the order first set.
    // (Named apart from Component::describe, which error lines use.)
    std::string describeState() const;

private:
    enum class Kind { Bool, Float, Int, Trigger };
    struct Parameter {
        std::string name;
        Kind kind = Kind::Bool;
        bool flag = false;  // a bool's value, or whether a trigger is set
        float number = 0;
        int integer = 0;
        int timesSet = 0;
    };
    struct Goal {
        Vec3 position;
        float positionWeight = 0;
        Quat rotation;
        float rotationWeight = 0;
    };
    struct LookAt {
        Vec3 position;
        float weight = 0;
    };

    Parameter& parameter(const std::string& name, Kind kind);
    const Parameter* find(const std::string& name, Kind kind) const;
    bool knowsState(const std::string& state) const;
    // Logs and returns false for a state the controller does not declare.
    bool enter(const std::string& state, int layer);
    void crossFadeTo(const std::string& state, float duration, bool fixedTime, int layer);

    std::vector<Parameter> parameters_;  // in the order first set
    std::map<int, std::string> states_;
    std::map<int, float> layerWeights_;
    std::optional<CrossFadeRecord> lastCrossFade_;
    std::array<Goal, 4> goals_;  // by AvatarIKGoal
    LookAt lookAt_;
};

}  // namespace wl
