/*
 * Watches the audio sources' play histories and sounds new plays as sine tones. On the caller's
 * side update finds plays beyond the count kept in heard_ and start queues a Voice for each; on
 * SDL's audio thread mix adds the voices into the output and drops finished ones. The two sides
 * share voices_, which both touch only under voicesLock_. Without a device start returns at once.
 */
#include "platform/window/internal/ToneMixer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/AssetDatabase.h"

namespace wl::gl {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kLowestPitch = 220;  // A3; names pick one of two octaves above it
constexpr float kLoudness = 0.2f;
constexpr int kFadeSamples = 220;     // 5 ms at 44.1 kHz, so tones start and end without a click

std::uint64_t keyOf(const Object& source) {
    // Index in the upper half, generation below it, so handles differing only in generation get
    // separate entries.
    return static_cast<std::uint64_t>(source.handle().index) << 32 | source.handle().generation;
}

double pitchOf(const std::string& name) {
    // Steps of a semitone, 0 to 23: step 12 gives 440 Hz and step 23 about 831 Hz.
    return kLowestPitch * std::pow(2.0, static_cast<double>(std::hash<std::string>{}(name) % 24) / 12.0);
}

}  // namespace

ToneMixer::ToneMixer() {
    // Like the window's video, SDL's audio stays up for the rest of the process once started.
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted{};
    wanted.freq = rate_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &ToneMixer::mix;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // With 0 as the allowed changes SDL converts to the wanted format itself, so mix can count on
    // mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (!device_) return;
    rate_ = got.freq;
    // A device opens paused; mix does not run before this call, when rate_ is settled.
    SDL_PauseAudioDevice(device_, 0);
}

ToneMixer::~ToneMixer() {
    // Closing ends the callback before the voices and the mutex it uses are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
}

void ToneMixer::update() {
    std::map<std::uint64_t, std::size_t> seen;
    for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) {
        const auto& plays = source->history();
        auto before = heard_.find(keyOf(*source));
        // The min covers a history that is now shorter than remembered: nothing old sounds again.
        std::size_t from = before == heard_.end() ? 0 : std::min(before->second, plays.size());
        // A source met for the first time may have played long ago; only what comes next sounds.
        if (before == heard_.end() && !plays.empty()) from = plays.size() - (source->isPlaying() ? 1 : 0);
        for (std::size_t i = from; i < plays.size(); ++i) {
            if (plays[i].muted || plays[i].volume <= 0) continue;
            auto clip = std::dynamic_pointer_cast<const AudioClip>(AssetDatabase::find(plays[i].clip));
            start(plays[i].clip, std::min(kLongestTone, clip ? clip->length : kLongestTone), plays[i].volume);
        }
        // Skipped plays are counted as well, so unmuting later does not bring them back.
        seen[keyOf(*source)] = plays.size();
    }
    // Replacing the whole map also forgets sources that were not found this time.
    heard_ = std::move(seen);
}

void ToneMixer::start(const std::string& clip, float seconds, float volume) {
    if (!device_) return;
    // Never shorter than a full fade in and out: 440 samples, about 10 ms at 44.1 kHz.
    int samples = std::max(kFadeSamples * 2, static_cast<int>(seconds * static_cast<float>(rate_)));
    std::lock_guard<std::mutex> hold(voicesLock_);
    voices_.push_back({kTwoPi * pitchOf(clip) / rate_, 0, samples, samples, volume * kLoudness});
}

void ToneMixer::mix(void* mixer, Uint8* stream, int length) {
    auto& self = *static_cast<ToneMixer*>(mixer);
    auto* out = reinterpret_cast<float*>(stream);
    const int count = length / static_cast<int>(sizeof(float));
    // Voices are added on top of the buffer, and with none left it must hold silence.
    std::fill(out, out + count, 0.0f);
    std::lock_guard<std::mutex> hold(self.voicesLock_);
    for (Voice& v : self.voices_)
        for (int i = 0; i < count && v.left > 0; ++i, --v.left) {
            int done = v.total - v.left;
            // Rises over the first 220 samples and falls over the last: 110 samples in, the factor
            // is 0.5.
            float fade = std::min({1.0f, static_cast<float>(done) / kFadeSamples, static_cast<float>(v.left) / kFadeSamples});
            out[i] += static_cast<float>(std::sin(v.phase)) * v.volume * fade;
            v.phase += v.step;
        }
    std::erase_if(self.voices_, [](const Voice& v) { return v.left <= 0; });
}

}  // namespace wl::gl
