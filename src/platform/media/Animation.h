#pragma once
// The legacy animation player: plays one clip at a time by name, its time advancing with game
// time. A clip that does not loop stops at its length; a looping one wraps.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"

namespace wl {

class Animation final : public Component {
    WL_COMPONENT(Animation)
public:
    List<AssetRef<AnimationClip>> clips;
    AssetRef<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    template <class V>
    void visit(V& v) {
        FIELD(clips);
        FIELD(clip);
        FIELD(playAutomatically);
    }

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the clip of that name from `clips` (or the default clip); an unknown name is an error line.
    bool Play(const std::string& name);
    // As Play, fading in over `fadeLength` seconds; the fade is recorded for a front end.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    // Stops the clip of that name if it is the one playing.
    void Stop(const std::string& name);

    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const;
    // The playing clip's name and its time in seconds; "" and 0 when stopped.
    std::string playingClip() const;
    double time() const { return time_; }
    float lastFadeLength() const { return lastFade_; }
    // The layer of a clip's animation state, for a front end's blending: 0 until set.
    void setLayer(const std::string& name, int layer);
    int layer(const std::string& name) const;

    // Plays the default clip on each enabling when playAutomatically is set.
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<const AnimationClip> named(const std::string& name) const;
    void start(std::shared_ptr<const AnimationClip> clip);

    std::shared_ptr<const AnimationClip> playing_;
    double time_ = 0;  // seconds into the playing clip
    float lastFade_ = 0;
    std::map<std::string, int> layers_;
};

}  // namespace wl
