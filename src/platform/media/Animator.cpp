/*
 * Records what the game asks of an object's animation; no clip time advances here. Play and both
 * cross-fades pass through enter, which checks the state name before storing it, and parameter
 * writes go through one find-or-add helper. Layer arguments are normalised by layerIndex on
 * writing and reading alike, so -1 and 0 reach the same entry. LateUpdate then runs the object's
 * IK steps.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace wl {
namespace {

// A negative layer means the base layer.
int layerIndex(int layer) { return std::max(layer, 0); }

// The enumerators count from 0 in declaration order and index the four slots of goals_, so a fifth
// goal needs a larger array.
std::size_t goalIndex(AvatarIKGoal goal) { return static_cast<std::size_t>(goal); }

// The shortest text that reads back as `value`, always with a decimal point: 2 -> "2.0".
std::string numberText(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string out(text, end);
    // Whole numbers gain ".0". The search also accepts 'e' and 'n', so 1e+20, inf and nan are left
    // without a suffix.
    if (out.find_first_of(".en") == std::string::npos) out += ".0";
    return out;
}

}  // namespace

// Everything recorded for the old controller is dropped, even when the same one is passed again.
// Assigning the public field directly skips this reset.
void Animator::setController(AssetRef<AnimatorController> controller) {
    runtimeAnimatorController = std::move(controller);
    parameters_.clear();
    states_.clear();
    layerWeights_.clear();
    lastCrossFade_.reset();
    goals_.fill(Goal{});
    lookAt_ = {};
}

// New names go to the end, which keeps the first-set order. The reference points into a vector
// that a later insertion may move, so callers use it at once and do not keep it.
Animator::Parameter& Animator::parameter(const std::string& name, Kind kind) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) { return p.name == name; });
    if (it == parameters_.end()) it = parameters_.insert(parameters_.end(), Parameter{name});
    // A name set with another kind takes the new kind, with the new value.
    if (it->kind != kind) *it = Parameter{name, kind};
    return *it;
}

// parameter() keeps names unique, so the first match settles the answer: with another kind it
// gives null and the getters fall back to their defaults.
const Animator::Parameter* Animator::find(const std::string& name, Kind kind) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return p.kind == kind ? &p : nullptr;
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) { parameter(name, Kind::Bool).flag = value; }
void Animator::SetFloat(const std::string& name, float value) { parameter(name, Kind::Float).number = value; }
void Animator::SetInteger(const std::string& name, int value) { parameter(name, Kind::Int).integer = value; }

void Animator::SetTrigger(const std::string& name) {
    Parameter& trigger = parameter(name, Kind::Trigger);
    trigger.flag = true;
    // Counts sets, not changes: three calls without a reset give 3. ResetTrigger lowers the flag
    // but leaves the count, while setting the name as another kind starts it afresh.
    ++trigger.timesSet;
}

void Animator::ResetTrigger(const std::string& name) { parameter(name, Kind::Trigger).flag = false; }

bool Animator::GetBool(const std::string& name) const {
    if (const Parameter* p = find(name, Kind::Bool)) return p->flag;
    // With no bool recorded, the controller's boolsOn list decides. Once SetBool has stored false,
    // that record wins over the list.
    const AnimatorController* controller = runtimeAnimatorController.get();
    return controller && std::ranges::find(controller->boolsOn, name) != controller->boolsOn.end();
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = find(name, Kind::Float);
    return p ? p->number : 0;
}

int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = find(name, Kind::Int);
    return p ? p->integer : 0;
}

bool Animator::triggerSet(const std::string& name) const {
    const Parameter* p = find(name, Kind::Trigger);
    return p && p->flag;
}

int Animator::triggerCount(const std::string& name) const {
    const Parameter* p = find(name, Kind::Trigger);
    return p ? p->timesSet : 0;
}

bool Animator::knowsState(const std::string& state) const {
    const AnimatorController* controller = runtimeAnimatorController.get();
    // Without a controller, or with one that lists no states, there is nothing to check against,
    // so any name is accepted.
    if (!controller || controller->states.empty()) return true;
    return std::find(controller->states.begin(), controller->states.end(), state) != controller->states.end();
}

bool Animator::enter(const std::string& state, int layer) {
    if (!knowsState(state)) {
        Debug::LogError(describe() + ": no state \"" + state + "\" in the controller");
        return false;
    }
    // Reached only for an accepted name, so a refused one leaves the layer's entry as it was.
    states_[layerIndex(layer)] = state;
    return true;
}

void Animator::Play(const std::string& state, int layer) { enter(state, layer); }

void Animator::crossFadeTo(const std::string& state, float duration, bool fixedTime, int layer) {
    // The target becomes the current state at once, with no wait for the duration. A refused state
    // leaves the previous record in place, and the layer is stored normalised, so -1 is recorded
    // as 0.
    if (enter(state, layer)) lastCrossFade_ = CrossFadeRecord{state, duration, fixedTime, layerIndex(layer)};
}

void Animator::CrossFade(const std::string& state, float duration, int layer) {
    crossFadeTo(state, duration, false, layer);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer) {
    crossFadeTo(state, seconds, true, layer);
}

std::string Animator::currentState(int layer) const {
    layer = layerIndex(layer);
    if (auto it = states_.find(layer); it != states_.end()) return it->second;
    const AnimatorController* controller = runtimeAnimatorController.get();
    // Only the base layer falls back to the controller's first state; layer 1 reads "" until
    // something is played on it.
    if (layer == 0 && controller && !controller->states.empty()) return controller->states.front();
    return "";
}

int Animator::playingClipCount(int layer) const {
    if (!isActiveAndEnabled()) return 0;
    return currentState(layer).empty() ? 0 : 1;
}

void Animator::SetLayerWeight(int layer, float weight) { layerWeights_[layerIndex(layer)] = clamp01(weight); }

float Animator::GetLayerWeight(int layer) const {
    layer = layerIndex(layer);
    auto it = layerWeights_.find(layer);
    if (it != layerWeights_.end()) return it->second;
    return layer == 0 ? 1.0f : 0.0f;
}

void Animator::LateUpdate() {
    // The count covers steps on all objects, so a nonzero value only means that this object is
    // worth searching.
    if (AnimatorIKStep::alive() == 0) return;
    // Collected before any step runs, because a step may add or remove components and so disturb a
    // loop over the object's own list.
    std::vector<Ref<Component>> steps;
    for (const auto& c : gameObject().components())
        if (dynamic_cast<AnimatorIKStep*>(c.get())) steps.emplace_back(c.get());
    for (const Ref<Component>& step : steps) {
        Component* c = step.get();
        // Tested just before each call, since an earlier step in this pass may have ended or
        // disabled this one.
        if (!c || !c->enabled()) continue;
        Engine::guard(c, "OnAnimatorIK", [&] { dynamic_cast<AnimatorIKStep&>(*c).OnAnimatorIK(0); });
    }
}

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) { goals_[goalIndex(goal)].position = position; }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Weights are clamped as they are stored, so 1.5 reads back as 1; positions and rotations are
    // kept as given.
    goals_[goalIndex(goal)].positionWeight = clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) { goals_[goalIndex(goal)].rotation = rotation; }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goals_[goalIndex(goal)].rotationWeight = clamp01(weight);
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].position; }
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].positionWeight; }
Quat Animator::GetIKRotation(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].rotation; }
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[goalIndex(goal)].rotationWeight; }
void Animator::SetLookAtPosition(const Vec3& position) { lookAt_.position = position; }
void Animator::SetLookAtWeight(float weight) { lookAt_.weight = clamp01(weight); }

std::string Animator::describeState() const {
    const std::string base = currentState(0);
    std::string text = "state " + (base.empty() ? std::string("none") : base);
    // The map is ordered, so layers print in ascending number. The base layer is skipped because
    // it opens the line: "state Idle, layer 1 Wave, Walk=true".
    for (const auto& [layer, state] : states_)
        if (layer > 0) text += ", layer " + std::to_string(layer) + " " + state;
    for (const Parameter& p : parameters_) {
        switch (p.kind) {
            case Kind::Bool: text += ", " + p.name + (p.flag ? "=true" : "=false"); break;
            case Kind::Float: text += ", " + p.name + "=" + numberText(p.number); break;
            case Kind::Int: text += ", " + p.name + "=" + std::to_string(p.integer); break;
            case Kind::Trigger:
                // A trigger that is not set adds nothing to the line, unlike a false bool.
                if (p.flag) text += ", " + p.name + "=set";
                break;
        }
    }
    return text;
}

WL_REGISTER_COMPONENT(Animator);

}  // namespace wl
