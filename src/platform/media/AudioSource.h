#pragma once
// A sound source as data: what it plays, at what volume, and for how long. A front end plays
// the sound; tests and scripted play read history(). Clips run in game time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Registry.h"

namespace wl {

struct AudioPlay {
    std::string clip;
    float volume = 1;  // 0..1, after any one-shot scale
    bool oneShot = false;
    bool muted = false;
    friend bool operator==(const AudioPlay&, const AudioPlay&) = default;
};

class AudioSource final : public Component {
    WL_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> clip;
    float volume = 1;  // used clamped to 0..1, whatever was authored
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    template <class V>
    void visit(V& v) {
        FIELD(clip);
        FIELD(volume);
        FIELD(loop);
        FIELD(playOnAwake);
        FIELD(mute);
    }
    template <class M>
    static void methods(M& m) {
        METHOD(Play);
        METHOD(Stop);
        METHOD(Pause);
        METHOD(UnPause);
    }

    void setVolume(float v);

    // Plays `clip` from its start, or resumes it when paused. A source that is not active and
    // enabled plays nothing, as on the device.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `shot` over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const AssetRef<AudioClip>& shot, float volumeScale = 1);

    // True while the clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    const std::vector<AudioPlay>& history() const { return history_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Sounding {
        std::shared_ptr<const AudioClip> clip;
        double elapsed = 0;  // seconds of game time
    };
    void record(const AudioClip& played, float scale, bool oneShot);

    std::optional<Sounding> clipSounding_;
    std::vector<Sounding> oneShots_;
    bool paused_ = false;
    std::vector<AudioPlay> history_;
};

}  // namespace wl
