#pragma once
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The music switch: "va" 0 plays the scene's music, 1 silences it; the button shows which.
class AudioManager : public Component {
    WL_COMPONENT(AudioManager)
public:
    Ref<Image> musicBtn;
    AssetRef<Sprite> musicon;
    AssetRef<Sprite> musicoff;
    Ref<AudioSource> musicsource;

    template <class V>
    void visit(V& v) { FIELD(musicBtn); FIELD(musicon); FIELD(musicoff); FIELD(musicsource); }
    template <class M>
    static void methods(M& m) { METHOD(MusicOn); }

    void Start() override;
    // A toggle, despite its name.
    void MusicOn();

private:
    void playMusic(bool on);
};

}  // namespace wl
