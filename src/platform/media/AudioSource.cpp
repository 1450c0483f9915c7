/*
 * Times one main clip and any number of overlapping one-shots. Each start adds an entry to the
 * history, and Update ages the sounds and drops those that have ended. A single pause flag holds
 * them all.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace wl {
namespace {

// Frame times are floats; a clip that has run its length to within this counts as ended.
constexpr double kEndSlack = 1e-6;

bool ended(double elapsed, float length) { return elapsed >= length - kEndSlack; }

}  // namespace

void AudioSource::setVolume(float v) { volume = clamp01(v); }

void AudioSource::record(const AudioClip& played, float scale, bool oneShot) {
    // The volume is clamped before scaling, so an authored 2 at scale 0.5 gives 0.5, not 1. A
    // negative scale counts as 0.
    history_.push_back({played.name, clamp01(clamp01(volume) * std::max(scale, 0.0f)), oneShot, mute});
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    if (paused_) {
        paused_ = false;
        // Resuming a held clip adds no history entry. If only one-shots were paused, they resume
        // and the clip starts anew.
        if (clipSounding_) return;
    }
    if (!clip) return;
    clipSounding_ = Sounding{clip.shared()};
    record(*clip, 1, false);
}

void AudioSource::Stop() {
    clipSounding_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // A silent source cannot be paused.
    if (clipSounding_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& shot, float volumeScale) {
    if (!shot) {
        Debug::LogError(describe() + ": PlayOneShot was given no clip");
        return;
    }
    if (!isActiveAndEnabled()) return;
    oneShots_.push_back({shot.shared()});
    record(*shot, volumeScale, true);
}

bool AudioSource::isPlaying() const { return !paused_ && (clipSounding_ || !oneShots_.empty()); }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (paused_) return;
    const double dt = Time::deltaTime();
    if (clipSounding_) {
        clipSounding_->elapsed += dt;
        // A looping clip's elapsed time keeps growing unwrapped, so clearing loop after the first
        // pass ends it at the next Update.
        if (!loop && ended(clipSounding_->elapsed, clipSounding_->clip->length)) clipSounding_.reset();
    }
    for (Sounding& shot : oneShots_) shot.elapsed += dt;
    std::erase_if(oneShots_, [](const Sounding& shot) { return ended(shot.elapsed, shot.clip->length); });
}

WL_REGISTER_COMPONENT(AudioSource);

}  // namespace wl
