/*
 * Steps the tutorial panel through its child pages, one page per call, and loads the main scene
 * once the pages run out or are skipped.
 */
#include "level/Tutorials.h"

#include <string>

#include "level/SavedKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"

namespace wl {

void Tutorials::tutorialOk() {
    // Stored on the first page already, so a run closed halfway never offers the pages again.
    StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    Debug::Log(std::to_string(progress) + "prog");
    Transform& pages = tutorialPanel->transform();
    // With three pages, the calls at progress 0, 1 and 2 show one page each; the fourth finds 3 >
    // 2 and finishes instead.
    if (progress > pages.childCount() - 1) {
        tutorialPanel->gameObject().SetActive(false);
        PlayerArrow->setEnabled(true);
        SceneManager::LoadScene("MainScene");
        return;
    }
    PlayerArrow->setEnabled(false);
    tutorialPanel->gameObject().SetActive(true);
    pages.GetChild(progress).gameObject().SetActive(true);
    // The first page has no predecessor to hide.
    if (progress > 0) pages.GetChild(progress - 1).gameObject().SetActive(false);
    ++progress;
}

void Tutorials::tutorialskip() {
    StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    tutorialPanel->gameObject().SetActive(false);
    PlayerArrow->setEnabled(true);
    SceneManager::LoadScene("MainScene");
}

WL_REGISTER_COMPONENT(Tutorials);

}  // namespace wl
