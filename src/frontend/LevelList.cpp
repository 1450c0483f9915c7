#include "frontend/LevelList.h"

#include "level/SavedKeys.h"
#include "platform/ui/Image.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

namespace wl {

namespace {
// A level button without an image is a content fault: it stops the painting where it is met.
Image& buttonImage(Transform& button) { return *Ref<Image>(button.gameObject().GetComponent<Image>()); }
}  // namespace

// Levels 0 to the mode's progress show their icons (a button beyond the icons keeps its own
// picture); the others show the lock.
void LevelList::Start() {
    level = StoredSettings::GetInt(levelKey);
    Transform& buttons = container->transform();
    for (int i = 0; i < buttons.childCount(); ++i) {
        const int open = StoredSettings::GetInt(progressKey());
        Image& image = buttonImage(buttons.GetChild(i));
        if (i <= open && i < levelIcons.Length()) image.sprite = levelIcons[i];
        if (i > open) image.sprite = lockImage;
    }
}

// The lock is read from the store at the press; the painted pictures are not consulted.
void LevelList::setLevel(int selectedLevel) {
    if (StoredSettings::GetInt(progressKey()) < selectedLevel) {
        Debug::Log("Level locked");
        return;
    }
    StoredSettings::SetInt(SavedKeys::Quest, selectedLevel);
    SceneManager::LoadScene("Loading");
}

}  // namespace wl
