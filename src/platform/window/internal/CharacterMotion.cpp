/*
 * Turns what an object's Animation or Animator plays into one of a few simple motions, and a
 * motion with a time into a matrix for the drawn model. of() asks a playing legacy clip first and
 * otherwise goes to fromAnimator(), which weighs state, triggers and parameters in a fixed order;
 * both read names through motionNamed(). motionPose() keeps no state, so the same motion and
 * seconds give the same pose. What is remembered between calls is seen_, the trigger counts by
 * animator.
 */
#include "platform/window/internal/CharacterMotion.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"

namespace wl::gl {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kTriggerSeconds = 0.6;  // how long a trigger's motion plays
constexpr float kRunningSpeed = 3.4f;    // metres a second: above it the walk is a run
constexpr float kMovingSpeed = 0.1f;

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The index goes in the high 32 bits and the generation in the low ones: index 3 with generation 2
// gives 0x300000002.
std::uint64_t keyOf(const Object& object) {
    return static_cast<std::uint64_t>(object.handle().index) << 32 | object.handle().generation;
}

float wave(float seconds, float perSecond) { return std::sin(kTau * seconds * perSecond); }

// 0..1 through one beat of `length` seconds, again and again.
float beat(float seconds, float length) { return std::fmod(std::max(seconds, 0.0f), length) / length; }

Mat4 turned(float pitch, float yaw, float roll) { return rotation(Quat::euler(pitch, yaw, roll)); }

}  // namespace

Motion motionNamed(const std::string& name) {
    const std::string n = lowered(name);
    // The first match below wins, so the order matters for a name with two of the words:
    // "Attack_Run" is a lunge, not a run.
    auto has = [&n](const char* word) { return n.find(word) != std::string::npos; };
    if (has("death") || has("dead") || has("die")) return Motion::Lying;
    if (has("attack") || has("bite") || has("lunge")) return Motion::Lunge;
    if (has("hurt")) return Motion::Flinch;
    if (has("run")) return Motion::Run;
    if (has("walk")) return Motion::Walk;
    if (has("pick") || has("grab") || has("panhandle") || has("water") || has("cook")) return Motion::Work;
    if (has("idle")) return Motion::Idle;
    return Motion::None;
}

Mat4 motionPose(Motion motion, float seconds) {
    switch (motion) {
        case Motion::None: return {};
        case Motion::Idle: return scale({1, 1 + 0.035f * wave(seconds, 0.4f), 1});
        case Motion::Walk:
            // The absolute value gives two rises for one sway and keeps the model from sinking
            // below its rest height.
            return translation({0, 0.05f * std::abs(wave(seconds, 0.9f)), 0}) * turned(0, 0, 3 * wave(seconds, 0.9f));
        case Motion::Run:
            return translation({0, 0.1f * std::abs(wave(seconds, 1.4f)), 0}) * turned(10 + 4 * wave(seconds, 2.8f), 0, 0);
        case Motion::Lunge: {
            // Half a sine over the half-second beat: 0 at the start, full reach at 0.25 s, 0 again
            // at the end, so the repeat has no jump.
            const float reach = std::sin(kTau * 0.5f * beat(seconds, 0.5f));
            return translation({0, 0, 0.3f * reach}) * turned(12 * reach, 0, 0);
        }
        case Motion::Flinch: {
            const float phase = beat(seconds, 0.4f);
            return translation({0, 0, -0.12f * std::sin(kTau * 0.5f * phase)}) * turned(0, 8 * std::sin(kTau * 2 * phase), 0);
        }
        case Motion::Work: return turned(25 + 5 * wave(seconds, 1), 0, 0);
        case Motion::Lying: return turned(0, 0, 90);
    }
    return {};
}

CharacterMotion::Playing CharacterMotion::of(const GameObject& object) {
    const Animation* legacy = object.GetComponent<Animation>();
    if (legacy && legacy->enabled() && legacy->isPlaying())
        if (Motion motion = motionNamed(legacy->playingClip()); motion != Motion::None)
            return {motion, static_cast<float>(legacy->time())};
    return fromAnimator(object);
}

CharacterMotion::Playing CharacterMotion::fromAnimator(const GameObject& object) {
    const Animator* animator = object.GetComponent<Animator>();
    if (!animator || animator->playingClipCount() == 0) return {};
    const float now = static_cast<float>(Time::time());
    const Motion state = motionNamed(animator->currentState());
    // Tested before the triggers, so a trigger set late cannot make a dead character stand up.
    if (state == Motion::Lying) return {state, now};

    if (const AnimatorController* controller = animator->runtimeAnimatorController.get()) {
        Seen& seen = seen_[keyOf(*animator)];
        for (const std::string& name : controller->parameters) {
            const int count = animator->triggerCount(name);
            // A count going from 1 to 2 starts the motion at zero seconds. If two triggers grew
            // since the last call, the later one in the list wins.
            if (count > seen.counts[name] && motionNamed(name) != Motion::None) {
                seen.at = now;
                seen.motion = motionNamed(name);
            }
            seen.counts[name] = count;
        }
        // A new entry's `at` lies far in the past, so without a trigger this test fails.
        if (now - seen.at < kTriggerSeconds) return {seen.motion, now - seen.at};
    }
    if (animator->GetBool("hurt")) return {Motion::Flinch, now};
    const float speed = animator->GetFloat("Speed");
    if (speed > kRunningSpeed || animator->GetBool("run")) return {Motion::Run, now};
    if (speed > kMovingSpeed || animator->GetBool("walk")) return {Motion::Walk, now};
    return {state, now};
}

}  // namespace wl::gl
