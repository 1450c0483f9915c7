/*
 * Keeps one clip and one clock. Both Play overloads end in start, which swaps the clip and zeroes
 * the time, and Update moves that time on until the clip wraps or stops. Layers and the last fade
 * length are only stored and do not affect playback.
 */
#include "platform/media/Animation.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {
namespace {

// Frame times are floats; a clip that has run its length to within this counts as ended.
constexpr double kEndSlack = 1e-6;

}  // namespace

// The list is searched before the default clip, so on a shared name the first list entry wins;
// empty slots are skipped.
std::shared_ptr<const AnimationClip> Animation::named(const std::string& name) const {
    for (const AssetRef<AnimationClip>& each : clips)
        if (each && each->name == name) return each.shared();
    if (clip && clip->name == name) return clip.shared();
    return nullptr;
}

void Animation::start(std::shared_ptr<const AnimationClip> next) {
    playing_ = std::move(next);
    time_ = 0;
}

bool Animation::Play() {
    if (!clip) return false;
    start(clip.shared());
    return true;
}

bool Animation::Play(const std::string& name) {
    auto found = named(name);
    // An unknown name returns before start, so whatever was playing carries on.
    if (!found) {
        Debug::LogError(describe() + ": no animation clip \"" + name + "\"");
        return false;
    }
    start(std::move(found));
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    if (!Play(name)) return false;
    // Recorded only after a successful Play, which has already replaced the old clip outright.
    lastFade_ = fadeLength;
    return true;
}

void Animation::Stop() {
    playing_.reset();
    time_ = 0;
}

void Animation::Stop(const std::string& name) {
    if (IsPlaying(name)) Stop();
}

void Animation::setLayer(const std::string& name, int layer) { layers_[name] = layer; }

int Animation::layer(const std::string& name) const {
    auto found = layers_.find(name);
    return found == layers_.end() ? 0 : found->second;
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }

std::string Animation::playingClip() const { return playing_ ? playing_->name : std::string(); }

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::deltaTime();
    if (time_ < playing_->length - kEndSlack) return;
    // At length 2, a time of 2.25 wraps to 0.25. A looping clip of zero length stops instead,
    // since fmod by zero gives NaN.
    if (playing_->loop && playing_->length > 0)
        time_ = std::fmod(time_, playing_->length);
    else
        Stop();
}

WL_REGISTER_COMPONENT(Animation);

}  // namespace wl
