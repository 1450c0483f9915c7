#pragma once
// The audio sources heard through SDL audio. The game's clips carry no sound data, so each play
// is a short tone made from the clip: its pitch from the clip's name, its length from the clip's
// (at most kLongestTone). Muted plays are silent, so the music switch silences the music.
// Without an audio device the window stays silent. Platform sources only.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <map>
#include <mutex>
#include <vector>

namespace wl::gl {

class ToneMixer {
public:
    static constexpr float kLongestTone = 0.35f;  // seconds

    ToneMixer();
    ~ToneMixer();
    ToneMixer(const ToneMixer&) = delete;
    ToneMixer& operator=(const ToneMixer&) = delete;

    // Starts a tone for every play the live audio sources began since the last call.
    void update();
    bool audible() const { return device_ != 0; }

private:
    struct Voice {
        double step;  // phase advance per sample
        double phase = 0;
        int left;     // samples
        int total;
        float volume;
    };
    static void mix(void* mixer, Uint8* stream, int length);
    void start(const std::string& clip, float seconds, float volume);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::mutex voicesLock_;
    std::vector<Voice> voices_;
    std::map<std::uint64_t, std::size_t> heard_;  // by source handle: the plays already sounded
};

}  // namespace wl::gl
