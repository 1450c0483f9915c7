/*
 * Picks the stored quest, opens it with a cutscene and hands it to the level controller. Start
 * shifts the stored number into the park's range, openQuest shows the quest's props and shot, and
 * cutsceneWait holds until the timer runs out or the skip flag is set. startQuest then goes over
 * to the main camera and sets the controller's fields directly. boxBroken stands apart from that
 * chain and asks for the controller only at the winning box.
 */
#include "interactions/parkManager.h"

#include <string>

#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/Quests.h"
#include "level/SavedKeys.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredSettings.h"

namespace wl {

WL_REGISTER_COMPONENT(parkManager);

// Every launch starts without a park manager.
static const ProcessField resetProcessFields([] { parkManager::instance = {}; });

namespace {
constexpr int kParkMode = 2;
constexpr int kFirstParkQuest = 10;
constexpr float kParkSeconds = 200;
constexpr int kBoxesToWin = 10;

// Throws when there is no controller, so callers get a usable reference. tutorialRuns asks the
// same instance without throwing and takes a missing controller as no tutorial.
QuestManager& levelController() {
    if (!QuestManager::instance) throw EmptyReference(QuestManager::kTypeName);
    return *QuestManager::instance;
}

bool tutorialRuns() { return QuestManager::instance && QuestManager::instance->tutorial; }
}  // namespace

void parkManager::Start() {
    instance = this;
    questId = StoredSettings::GetInt(SavedKeys::Quest);
    if (modeon::mod != kParkMode) {
        parkenv->SetActive(false);
        return;
    }
    // The stored number counts from 0 within the mode: a stored 3 becomes quest 13. Outside park
    // mode it keeps its stored value, as Start has returned by now.
    questId = saturatingAdd(questId, kFirstParkQuest);
    // The tutorial plays first; its reload of the level scene opens the park quest.
    if (tutorialRuns()) return;
    maincam->SetActive(false);
    openQuest();
}

void parkManager::openQuest() {
    switch (questId) {
        // Quest 14 alone takes its arrow target from leveltargets; the others aim at objects they
        // switch on themselves.
        case 14:
            playercolleiders->SetActive(true);
            SkipCutsceneButton->SetActive(true);
            showCutscene(0);
            StartCoroutine(cutsceneWait());
            levelobjects.at(0)->SetActive(true);
            checkpoint->SetActive(true);
            aimArrow(*leveltargets.at(0));
            break;
        case 10:
            SkipCutsceneButton->SetActive(true);
            aimArrow(lvl11objcts->transform());
            lvl11objcts->SetActive(true);
            showCutscene(1);
            StartCoroutine(cutsceneWait());
            boxcountobj->SetActive(true);
            break;
        case 11:
        case 12:
            SkipCutsceneButton->SetActive(true);
            showCutscene(questId - 9);
            levelobjects.at(static_cast<std::size_t>(questId - 10))->SetActive(true);
            StartCoroutine(cutsceneWait());
            aimArrow(levelobjects.at(static_cast<std::size_t>(questId - 10))->transform());
            break;
        case 13:
            SkipCutsceneButton->SetActive(true);
            showCutscene(4);
            levelobjects.at(3)->SetActive(true);
            levelobjects.at(4)->SetActive(true);
            StartCoroutine(cutsceneWait());
            aimArrow(levelobjects.at(3)->transform());
            break;
        default:
            break;
    }
}

void parkManager::showCutscene(int index) { cutscene.at(static_cast<std::size_t>(index))->SetActive(true); }

void parkManager::aimArrow(Transform& at) { playerarrow->target = &at; }

void parkManager::SkipCutscene() { skipCutscene = true; }

// Runs its first check at once, so a timer of 0 or less starts the quest within the start-up.
Routine parkManager::cutsceneWait() {
    float elapsed = 0;
    while (elapsed < cutsceneTimer && !skipCutscene) {
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    startQuest();
}

// The level controller gets the quest's start, its info box and the park's timer; a quest the
// table does not hold is neither started nor timed, as the controller itself treats one.
void parkManager::startQuest() {
    SkipCutsceneButton->SetActive(false);
    maincam->SetActive(true);
    // All five go off, so the code need not remember which one was shown.
    for (std::size_t i = 0; i < 5; ++i) cutscene.at(i)->SetActive(false);
    QuestManager& controller = levelController();
    Quests* found = controller.GetComponent<Quests>();
    if (!found) throw EmptyReference(Quests::kTypeName);
    Quests& table = *found;
    const bool exists = table.setQuest(questId);
    if (exists) {
        controller.StartCoroutine(controller.IdleWait());
        controller.startQuest = true;
    }
    controller.arrow.at(0)->SetActive(true);
    controller.showInfoBox(table.quest, questId);
    // The count falls only while the controller's allowTimer is set, as StartOk does when the info
    // box closes.
    if (exists) controller.timerCount = kParkSeconds;
}

void parkManager::boxBroken() {
    ++boxcount;
    boxcounttext->text = std::to_string(boxcount) + "  /  " + std::to_string(kBoxesToWin);
    // Tested for equality, so an eleventh box raises the text but does not report a second win.
    if (boxcount == kBoxesToWin) levelController().questSuccessfull();
}

}  // namespace wl
