#include "frontend/AudioManager.h"

#include "level/SavedKeys.h"
#include "platform/store/StoredSettings.h"

namespace wl {

namespace {
constexpr int kMusicOn = 0;
constexpr int kMusicOff = 1;
}  // namespace

// A stored value other than 0 or 1 leaves the source and the picture as the scene built them.
void AudioManager::Start() {
    const int va = StoredSettings::GetInt(SavedKeys::va);
    if (va == kMusicOff) playMusic(false);
    if (va == kMusicOn) playMusic(true);
}

// A stored value the game never writes counts as on here, so one press always ends in a known
// state: music off.
void AudioManager::MusicOn() {
    const bool wasOff = StoredSettings::GetInt(SavedKeys::va) == kMusicOff;
    StoredSettings::SetInt(SavedKeys::va, wasOff ? kMusicOn : kMusicOff);
    playMusic(wasOff);
}

void AudioManager::playMusic(bool on) {
    musicsource->setEnabled(on);
    musicBtn->sprite = on ? musicon : musicoff;
}

WL_REGISTER_COMPONENT(AudioManager);

}  // namespace wl
