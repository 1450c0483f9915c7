/*
 * Runs one level from set-up to its end. Start works out the quest id from the stored level and
 * the mode, and getQuest loads the targets and places enemies and characters. Update then counts
 * the clock down and watches Amount, which reached lowers. questSuccessfull and TimeUp share
 * levelDecided, so the first of them settles the level and the later one does nothing. A win pays
 * coins and moves the stored progress on, which the next load of the level scene reads back; the
 * panel buttons choose the scene to load.
 */
#include "level/QuestManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/MediationManager.h"
#include "frontend/RateUsStarManager.h"
#include "frontend/StoreListing.h"
#include "frontend/gameplay.h"
#include "frontend/modeon.h"
#include "level/CutsceneManager.h"
#include "level/SavedKeys.h"
#include "level/Tutorials.h"
#include "level/levelSystem.h"
#include "platform/core/Application.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ScreenOrientation.h"
#include "platform/store/StoredSettings.h"
#include "presentation/arrow.h"

namespace wl {

// The level controller's process-wide state starts afresh with every launch.
static const ProcessField resetProcessFields([] {
    QuestManager::pausefailSkip = false;
    QuestManager::SkipCounter = 0;
    QuestManager::instance = {};
    QuestManager::kitenmode = false;
    QuestManager::ownermode = false;
    QuestManager::parkmode = false;
    QuestManager::openmode = false;
});

namespace {

constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kLoading = "Loading";
constexpr const char* kLevelScene = "MainScene";

constexpr float kCutsceneSeconds = 3;
constexpr float kTimerAfterTimeUp = 120;
constexpr double kTimeReset = 117;
constexpr int kSuccessCoins = 500;
constexpr int kLevelsPerMode = 5;
constexpr int kLastQuestCompletedByTargets = 12;
// Guide arrow slots: the kitten's, the owner's, and the anchor that arrow 0 is moved to.
constexpr int kKittenArrow = 0;
constexpr int kOwnerArrow = 1;
constexpr int kArrowAnchor = 2;
constexpr int kKitten = 0;
constexpr int kOwner = 1;

// The advert facade may be missing (a level scene started on its own); the level goes on without adverts.
void askAdverts(void (MediationManager::*request)()) {
    if (MediationManager* adverts = MediationManager::Instance.get()) (adverts->*request)();
}

void setShown(const Ref<Image>& panel, bool shown) { panel->gameObject().SetActive(shown); }

Canvas& canvasOn(GameObject& holder) { return required(holder.GetComponent<Canvas>()); }

Text& textIn(Component& panel) { return required(panel.GetComponentInChildren<Text>()); }

// The rate-us stars sit on the first child of the canvas's first child, when the dialog has them.
RateUsStarManager* starsOf(GameObject& rateUsCanvas) {
    Transform& root = rateUsCanvas.transform();
    if (root.childCount() == 0 || root.GetChild(0).childCount() == 0) return nullptr;
    return root.GetChild(0).GetChild(0).gameObject().GetComponent<RateUsStarManager>();
}

void placeAt(GameObject& thing, GameObject& spot) {
    thing.transform().setPosition(spot.transform().position());
    thing.transform().setRotation(spot.transform().rotation());
}

void logWithId(const char* text, int questId) { Debug::Log(text + std::to_string(questId)); }

// Quest ids run on across the modes: 0 to 4 in mode 0, 5 to 9 in mode 1 and 10 to 14 in mode 2, so
// mode 2 starts at 2 * 5 = 10.
int firstQuestOf(int mode) { return mode * kLevelsPerMode; }

bool inModeRange(int questId, int mode) {
    // The first id of the mode counts and the first id of the next does not: mode 1 takes 5 to 9.
    // A mode outside 0 to 2 matches no quest.
    return mode >= 0 && mode <= 2 && questId >= firstQuestOf(mode) && questId < firstQuestOf(mode) + kLevelsPerMode;
}

// Whole minutes and seconds of the rounded time left (ties to even), two digits each: 119.7 s
// reads 02:00. The count may dip just below zero for a frame before time-up; that reads 00:00.
std::string clockText(float secondsLeft) {
    const long total = std::max(0L, std::lrint(secondsLeft));
    char text[32];
    // Two digits are a minimum width, not a limit: 6000 seconds read 100:00. The buffer has room
    // for the largest long.
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
}

void raiseStored(const char* key, int by) { StoredSettings::SetInt(key, saturatingAdd(StoredSettings::GetInt(key), by)); }

}  // namespace

// ---- level set-up ----

void QuestManager::Awake() { askAdverts(&MediationManager::ShowTopBanner); }

void QuestManager::Start() {
    StoredSettings::SetInt(SavedKeys::ItemBills, 0);
    Debug::Log("Bills Value" + std::to_string(StoredSettings::GetInt(SavedKeys::ItemBills)));
    allowTimer = false;
    // The instance is published here, not in Awake, and the tutorial flag is settled further down
    // in the same call. parkManager's Start reads both, so it has to run after this one.
    instance = this;
    const int music = StoredSettings::GetInt(SavedKeys::va);
    // 0 plays the music and 1 silences it; with another stored value the sound object stays as the
    // scene has it.
    if (music == 0) BgSound->SetActive(true);
    if (music == 1) BgSound->SetActive(false);
    Screen::setOrientation(ScreenOrientation::LandscapeLeft);
    death = false;
    // This has to come before getQuest, whose opening shot switches the same camera object on
    // again.
    CutSceneCam->SetActive(false);
    questProgress = FindObjectOfType<QuestProgress>();
    zone2enemies->SetActive(false);
    lastQuest = false;
    setShown(gameOver, false);

    // With 0 stored the tutorial takes over and getQuest is not called from here, so no targets,
    // enemies or positions are set up by this start.
    if (StoredSettings::GetInt(SavedKeys::Tutorial) != 0) {
        tutorial = false;
        questId = StoredSettings::GetInt(SavedKeys::Quest);
        if (modeon::mod == 1) {
            Debug::Log("Mode is 1");
            joy->sprite = joymom;
            run->sprite = runmom;
            walkk->sprite = walkkmom;
            // The stored number is the level within the mode: a stored 3 becomes quest 8 here, and
            // 13 in mode 2.
            questId = saturatingAdd(questId, firstQuestOf(1));
        } else {
            joy->sprite = joycat;
            run->sprite = runcat;
            walkk->sprite = walkcat;
            if (modeon::mod == 2) questId = saturatingAdd(questId, firstQuestOf(2));
        }
        getQuest(questId);
    } else {
        tutorial = true;
        if (Tutorials* guide = GetComponent<Tutorials>()) guide->tutorialOk();
    }
    Debug::Log("mode" + std::to_string(modeon::mod));
    logWithId("questid", questId);
}

void QuestManager::getQuest(int id) {
    questId = id;
    Quests& table = questTable();
    const bool exists = table.setQuest(id);
    // All ten zones go off before the quest's own is switched on; in the other order the new zone
    // would be lost as well.
    disableEnemies();
    activatingEnemies(id);
    settingPositions(id);
    // Park levels open through the park manager instead of the cutscene.
    if (modeon::mod != 2) StartCoroutine(waitForCutScene(kCutsceneSeconds));
    // An id the table lacks has still gone through the zones, positions and cutscene above, but
    // startQuest, target and Amount keep their earlier values.
    if (exists) {
        StartCoroutine(IdleWait());
        startQuest = true;
        levelDecided = false;  // a newly set-up quest is a level of its own, so it can end again
        target = table.targets;
        Amount = table.Amount;
    }
    StartCoroutine(po());
}

// This repeats the whole set-up for the new id, cutscene included; it does more than store the
// number.
void QuestManager::setQuestID(int id) { getQuest(id); }

int QuestManager::getQuestID() const { return questId; }

bool QuestManager::questStarted() const { return startQuest; }

double QuestManager::getTime() const { return time; }

// `time` is separate from timerCount, so the clock on the screen does not change.
void QuestManager::ResetTime() { time = kTimeReset; }

void QuestManager::disableEnemies() {
    for (Ref<GameObject>* group : {&zone1enemies, &zone2enemies, &zone3enemies, &zone4enemies, &zone5enemies,
                                   &zone6enemies, &zone7enemies, &zone8enemies, &zone9enemies, &zone10enemies})
        (*group)->SetActive(false);
    carMission = false;
}

// Quest n mostly brings zone n + 1, so quest 6 shows zone 7. Quest 4 is the exception and shows
// ObjectsToDisable[0] instead. The car is left as it is for quests 5 and 7, and ids from 10 on
// change nothing here.
void QuestManager::activatingEnemies(int quest) {
    switch (quest) {
        case 0:
            car->SetActive(false);
            zone1enemies->SetActive(true);
            Enemies = zone1enemies;
            break;
        case 1:
            car->SetActive(false);
            zone2enemies->SetActive(true);
            break;
        case 2:
            car->SetActive(false);
            zone3enemies->SetActive(true);
            break;
        case 3:
            car->SetActive(false);
            zone4enemies->SetActive(true);
            break;
        case 4:
            car->SetActive(false);
            Debug::Log("ketchup lvl start hogya hai");
            ObjectsToDisable[0]->SetActive(true);
            break;
        case 5: zone6enemies->SetActive(true); break;
        case 6:
            car->SetActive(false);
            zone7enemies->SetActive(true);
            break;
        case 7: zone8enemies->SetActive(true); break;
        case 8:
            car->SetActive(false);
            randomObjects[0]->SetActive(false);
            randomObjects[1]->SetActive(false);
            zone9enemies->SetActive(true);
            break;
        case 9:
            car->SetActive(false);
            zone10enemies->SetActive(true);
            break;
        default: break;
    }
}

// Runs twice for one set-up, at once and again from po, so each step has to bear repeating. The
// steps set fixed places and states; one that added an offset would be applied twice.
void QuestManager::settingPositions(int quest) {
    switch (quest) {
        case 0:
            arrow[kKittenArrow]->SetActive(true);
            freezeCar();
            placeCharacter(kKitten, 0);
            moveArrowToAnchor();
            break;
        case 1:
            placeCharacter(kKitten, 1);
            aimGuideArrow(kKittenArrow, &destinationlvl7->transform());
            moveArrowToAnchor();
            Catpunch->gameObject().SetActive(true);
            break;
        case 2:
            Debug::Log("2 in");
            placeCharacter(kKitten, 2);
            arrow[kKittenArrow]->SetActive(true);
            moveArrowToAnchor();
            break;
        case 3:
            arrow[kKittenArrow]->SetActive(true);
            placeCharacter(kKitten, 3);
            break;
        case 4:
            placeCharacter(kKitten, 4);
            aimGuideArrow(kKittenArrow, &destinationlvl10->transform());
            moveArrowToAnchor();
            break;
        case 5:
            placeCharacter(kOwner, 5);
            aimGuideArrow(kOwnerArrow, &destinationlvl3->transform());
            break;
        case 6:
            arrow[kOwnerArrow]->SetActive(true);
            placeCharacter(kOwner, 6);
            aimGuideArrow(kOwnerArrow, &destinationlvl4->transform());
            break;
        case 7:
            placeCharacter(kOwner, 7);
            // The arrow gets the car's transform, not a copy of its position, so moving the car on
            // the next line moves the target with it.
            aimGuideArrow(kOwnerArrow, &car->transform());
            placeAt(*car, *destinationlvl6);
            break;
        case 8: placeCharacter(kOwner, 8); break;
        case 9: placeCharacter(kOwner, 9); break;
        case 10: placeCharacter(kKitten, 10); break;
        case 11:
        case 12:
        case 13:
        // Quests 11 to 14 share spawn point 11, so zonePositions needs no entry beyond that index.
        case 14: placeCharacter(kKitten, 11); break;
        default: break;
    }
}

void QuestManager::hideGUI() {
    canvas->gameObject().SetActive(false);
    // Only the Canvas component is disabled, so the object that holds the car controls stays
    // active. showJoystickUnlessDriving reads this same state later.
    canvasOn(*carControlsCanvas).setEnabled(false);
    joyStick->SetActive(false);
}

// The car controls are not enabled again here: after hideGUI they stay off until other code shows
// them.
void QuestManager::showGUI() {
    canvas->gameObject().SetActive(true);
    joyStick->SetActive(true);
}

void QuestManager::setArrowDirection(Ref<Transform> pos) {
    // Only characters 0 and 1 have a guide arrow (slot 2 is the anchor); any other selected
    // character is led by the arrow of the character the mode plays.
    int slot = gameplay::count;
    // With count 2, mode 1 gives slot 1, while modes 0 and 2 give slot 0.
    if (slot != kKittenArrow && slot != kOwnerArrow) slot = modeon::mod == 1 ? kOwnerArrow : kKittenArrow;
    aimGuideArrow(slot, pos);
}

// The height is kept between calls, and each call lowers it by 87.36: from 0 the first returns y =
// -87.36 and the second -174.72. Calling it just to read the pivot would move it.
Vec3 QuestManager::setPivot(float X) {
    pivotPoint -= 87.36f;
    pivot = Vec3{X, pivotPoint, 0};
    return pivot;
}

// getQuest and the park manager start this without awaiting it, so it delays neither: they set
// startQuest in the same call.
Routine QuestManager::IdleWait() { co_await Seconds(2); }

// A missing CutsceneManager only costs the shot; the wait, the GUI and the info box follow all the
// same. With the usual 3 seconds the camera moves for 2.5 and switches itself off at about 3.5,
// half a second after the info box has come up.
Routine QuestManager::waitForCutScene(float sceneTime) {
    if (auto* cutscene = CutSceneCam->GetComponent<CutsceneManager>()) cutscene->StartCutscene(questId, sceneTime);
    arrow[kKittenArrow]->SetActive(false);
    hideGUI();
    co_await Seconds(sceneTime);
    showGUI();
    arrow[kKittenArrow]->SetActive(true);
    if (questId == 4) arrow[kKittenArrow]->SetActive(false);
    showInfoBox(questTable().getStatement(), questId);
}

// Repeats the placement 0.2 seconds after set-up, which overrides whatever moved the characters in
// between. It uses the questId of that later moment, not the one it was started with.
Routine QuestManager::po() {
    co_await Seconds(0.2f);
    settingPositions(questId);
}

Quests& QuestManager::questTable() const { return required(GetComponent<Quests>()); }

void QuestManager::aimGuideArrow(int slot, Ref<Transform> at) {
    // The member `arrow` hides the type of the same name inside this class, so the type has to be
    // written as wl::arrow.
    required(arrow[slot]->GetComponent<wl::arrow>()).target = at;
}

void QuestManager::moveArrowToAnchor() {
    arrow[kKittenArrow]->transform().setPosition(arrow[kArrowAnchor]->transform().position());
}

void QuestManager::placeCharacter(int character, int spawnPoint) { placeAt(*players[character], *zonePositions[spawnPoint]); }

void QuestManager::freezeCar() {
    required(car->GetComponent<Rigidbody>()).constraints = RigidbodyConstraints::FreezeAll;
}

// ---- targets, timer, success and failure ----

void QuestManager::Update() {
    if (!startok) startok = true;
    // Until a quest has started, the clock, its text and the target check all rest.
    if (!startQuest) return;
    // Counts the finished targets afresh each update, which is why counter goes back to 0 at the
    // end. Amounts {0, 2} give 1 of 2 and the level goes on; {0, 0} give 2 of 2 and it is won.
    for (int left : Amount)
        if (left == 0) ++counter;
    // A resume lets the clock run even after the level is decided; time-up then changes nothing.
    if (allowTimer) {
        if (timerCount > 0) {
            timerCount -= Time::deltaTime();
        } else {
            // Time-up comes one update after the count has reached zero or less. The clock is
            // stopped first, so TimeUp is not called again on the next update, and the refill to
            // 120 makes the text read 02:00 in this same update.
            allowTimer = false;
            TimeUp();
            timerCount = kTimerAfterTimeUp;
        }
    }
    drawTimer();
    // Quests 13 and 14 do not end by their targets. An empty Amount matches too, 0 of 0, so a
    // quest up to 12 needs at least one entry to stay open. The clock was handled above, so when
    // time-up and the last target fall in one update, the level is lost.
    if (counter == Amount.Length() && questId >= 0 && questId <= kLastQuestCompletedByTargets) {
        // Cleared before the win is reported, so the next update returns at the top instead of
        // finding the same targets complete again.
        startQuest = false;
        questSuccessfull();
    }
    counter = 0;
}

void QuestManager::drawTimer() { timerText->text = clockText(timerCount); }

void QuestManager::reached(std::string targetName) {
    // Each entry with this name goes down by one, so two entries of the same name are both served
    // by one call. An entry at 0 stays there, because Update looks for exactly 0, and an unknown
    // name changes nothing. The shorter of the two lists sets the limit.
    for (std::size_t i = 0; i < target.size() && i < Amount.size(); ++i)
        if (target[i] == targetName && Amount[i] > 0) --Amount[i];
}

void QuestManager::questSuccessfull() {
    if (levelDecided) return;
    levelDecided = true;
    allowTimer = false;
    StartCoroutine(successShot());
    // These are the second levels of the three modes, 5 * mode + 1. restartLevel asks for this
    // stored flag before it shows adverts.
    if (questId == 1 || questId == 6 || questId == 11) StoredSettings::SetInt(SavedKeys::Ads_On, 1);
}

// Coins and progress are booked together with the success box, five seconds after the win, not at
// the win itself.
Routine QuestManager::successShot() {
    arrow[kKittenArrow]->SetActive(false);
    hideGUI();
    if (levelSystem::instance) levelSystem::instance->mainCam->SetActive(false);
    eventCamera->SetActive(true);
    co_await Seconds(5);
    showSuccessBox();
}

void QuestManager::showSuccessBox() {
    BgSound->SetActive(false);
    if (successSound) {
        SSSound->SetActive(true);
        Debug::Log("played");
    }
    raiseStored(SavedKeys::TotalScore, kSuccessCoins);
    askAdverts(&MediationManager::ShowNativeBanner);
    logWithId("Level Success", questId);
    setShown(successBox, true);
    // questId stays the finished level, but the mode may move on in here. Winning quest 4 in mode
    // 0 can leave mode 1 behind, and then the range check on the next line no longer matches.
    questProgression();
    if (inModeRange(questId, modeon::mod)) logWithId("its lvl", questId);
}

void QuestManager::questProgression() {
    // A step is taken only for a level the mode has already unlocked; the saved values count from
    // 0 within the mode. In mode 1 with 1 saved, quest 6 passes, as 6 <= 1 + 5: the saved value
    // becomes 2 and the stored level goes up by one. Quest 7 would change neither.
    const int q = questId;
    bool logged = false;
    if (modeon::mod == 0 && q <= StoredSettings::GetInt(SavedKeys::SavedQuest1)) {
        if (q >= 0 && q <= 3) {
            raiseProgress(SavedKeys::SavedQuest1, q);
            raiseStored(SavedKeys::Quest, 1);
            logged = true;
        } else if (q >= 4) {
            // The last level of this mode hands over to the next: mode 1 with level 0 stored makes
            // the following Start open quest 5.
            modeon::mod = 1;
            StoredSettings::SetInt(SavedKeys::Quest, 0);
        }
    } else if (modeon::mod == 1 && q <= saturatingAdd(StoredSettings::GetInt(SavedKeys::SavedQuest), firstQuestOf(1))) {
        if (q >= 5 && q <= 8) {
            raiseProgress(SavedKeys::SavedQuest, q - firstQuestOf(1));
            raiseStored(SavedKeys::Quest, 1);
        } else {
            // In the same way, quest 9 leads on to level 0 of mode 2, which is quest 10.
            modeon::mod = 2;
            StoredSettings::SetInt(SavedKeys::Quest, 0);
        }
        logged = true;
    } else if (modeon::mod == 2 && q <= saturatingAdd(StoredSettings::GetInt(SavedKeys::SavedQuest2), firstQuestOf(2))) {
        if (q >= 10 && q <= 13) {
            raiseProgress(SavedKeys::SavedQuest2, q - firstQuestOf(2));
            raiseStored(SavedKeys::Quest, 1);
        } else {
            // No level follows quest 14, so this flag makes hideSuccessStartNext go to the main
            // menu instead of the loading screen.
            isCompleteAllLevel = true;
            logged = true;
        }
    }
    if (logged) Debug::Log("Edr ara ha");
    logWithId("questid", questId);
    time = kTimeReset;
}

// A replay or a second step for the same level keeps what was earned and unlocks nothing more.
void QuestManager::raiseProgress(const char* key, int levelInMode) {
    // With 3 stored, replaying level 1 gives max(3, 2) and keeps 3, while finishing level 3 gives
    // 4.
    StoredSettings::SetInt(key, std::max(StoredSettings::GetInt(key), saturatingAdd(levelInMode, 1)));
}

// Only moves the stored progress on; it loads no scene.
void QuestManager::startNext() { questProgression(); }

void QuestManager::skipLevel() { skipProgression(); }

void QuestManager::skipProgression() {
    // The flag is set before the step, so a repeated call on the same controller cannot raise the
    // stored level twice and jump over a level.
    if (skipStepTaken) return;
    skipStepTaken = true;
    questProgression();
}

void QuestManager::hideSuccessStartNext() {
    SSSound->SetActive(false);
    BgSound->SetActive(true);
    askAdverts(&MediationManager::HideNativeBanner);
    askAdverts(&MediationManager::ShowInterstitial);
    Time::setTimeScale(1);
    if (isCompleteAllLevel) {
        SceneManager::LoadScene(kMainMenu);
        isCompleteAllLevel = false;
    } else {
        // No level id has to be passed on: questProgression has already stored the level and set
        // the mode that Start reads.
        SceneManager::LoadScene(kLoading);
    }
    setShown(successBox, false);
}

void QuestManager::TimeUp() {
    if (levelDecided) return;
    levelDecided = true;
    // The shopping panels close at once, while the game-over panel follows from the sequence about
    // three seconds later.
    for (const Ref<GameObject>& panel : shoppingPanels) panel->SetActive(false);
    pause = true;
    StartCoroutine(timeUpSequence());
    askAdverts(&MediationManager::ShowNativeBanner);
}

Routine QuestManager::timeUpSequence() {
    // The sound needs both a clip and an audio source on this object; without either one it is
    // left out and the panel still comes. The stored Sound value is its volume.
    if (failureSound)
        if (auto* source = GetComponent<AudioSource>())
            source->PlayOneShot(failureSound, StoredSettings::GetFloat(SavedKeys::Sound));
    co_await Seconds(2);
    co_await Seconds(1);
    joyStick->SetActive(false);
    showGameOver();
}

void QuestManager::showGameOver() {
    logWithId("Level Fail", questId);
    // A resume during the wait after time-up may have set the clock going again, so it is stopped
    // once more here.
    allowTimer = false;
    // Counted over the whole run: every second failure offers the skip.
    if (++SkipCounter >= 2) {
        setShown(failWithSkipPopUp, true);
        SkipCounter = 0;
    } else {
        setShown(gameOver, true);
    }
    if ((modeon::mod == 0 && questId == 0) || (modeon::mod == 1 && questId == 5)) logWithId("its lvl", questId);
}

// ---- panels ----

// `quest` is not needed: the statement comes ready to show.
void QuestManager::showInfoBox(std::string statement, int) {
    askAdverts(&MediationManager::ShowNativeBanner);
    hideGUI();
    setShown(infoBox, true);
    textIn(*infoBox).text = statement;
}

// Start leaves allowTimer off, so the opening and the reading of the info box normally cost no
// level time; the clock runs from this call on.
void QuestManager::StartOk() {
    askAdverts(&MediationManager::HideNativeBanner);
    showGUI();
    allowTimer = true;
    counternum = StoredSettings::GetInt(SavedKeys::Quest);
    Time::setTimeScale(1);
    logWithId("Level Play", questId);
    setShown(infoBox, false);
    if (questId == 2 || questId == 6) {
        // Quests 2 and 6 put the rate-us canvas over the level, with the clock already running. A
        // dialog without stars still opens and only skips the test call; RateUsOff closes it.
        canvasOn(*RateUsCanvas).setEnabled(true);
        if (RateUsStarManager* stars = starsOf(*RateUsCanvas)) stars->test();
    } else {
        showGUI();
    }
    askAdverts(&MediationManager::ShowInterstitial);
}

void QuestManager::RateUsOff() {
    canvasOn(*RateUsCanvas).setEnabled(false);
    showGUI();
}

// Opens the store page and leaves the dialog on the screen; closing it is left to RateUsOff.
void QuestManager::RateUS() {
    Time::setTimeScale(1);
    Application::OpenURL(StoreListing::kStorePage);
}

// Unlike PauseMenu, this leaves allowTimer alone, so the level clock goes on while the panel is
// read.
void QuestManager::OpenInfoPanel() {
    askAdverts(&MediationManager::ShowNativeBanner);
    setShown(questInfoPanel, true);
    joyStick->SetActive(false);
    textIn(*questInfoPanel).text = questTable().quest;
}

void QuestManager::CloseInfoPanel() {
    askAdverts(&MediationManager::HideNativeBanner);
    setShown(questInfoPanel, false);
    showJoystickUnlessDriving();
    Time::setTimeScale(1);
}

// Stops the level clock but keeps the time scale at 1, so coroutines such as a pending success
// shot go on behind the window.
void QuestManager::PauseMenu() {
    askAdverts(&MediationManager::ShowNativeBanner);
    Time::setTimeScale(1);
    allowTimer = false;
    pause = true;
    setShown(pauseWindow, true);
    canvas->gameObject().SetActive(false);
    joyStick->SetActive(false);
}

void QuestManager::Resume() {
    askAdverts(&MediationManager::HideNativeBanner);
    allowTimer = true;
    Time::setTimeScale(1);
    pause = false;
    setShown(pauseWindow, false);
    canvas->gameObject().SetActive(true);
    showJoystickUnlessDriving();
}

// While the driving controls are shown the joystick stays hidden.
void QuestManager::showJoystickUnlessDriving() {
    joyStick->SetActive(!canvasOn(*carControlsCanvas).isActiveAndEnabled());
}

void QuestManager::PausedRestart() { restartLevel(); }

void QuestManager::FailRestart() {
    // TimeUp put this banner up, so it is taken down here even when Ads_On is not 1 and
    // restartLevel leaves the adverts alone.
    askAdverts(&MediationManager::HideNativeBanner);
    restartLevel();
}

// Reloads the level scene through the loading screen; the same stored level starts again.
void QuestManager::restartLevel() {
    if (StoredSettings::GetInt(SavedKeys::Ads_On) == 1) {
        askAdverts(&MediationManager::HideNativeBanner);
        askAdverts(&MediationManager::ShowInterstitial);
        askAdverts(&MediationManager::ShowTopBanner);
    }
    Time::setTimeScale(1);
    StoredSettings::SetString(SavedKeys::Scene, kLevelScene);
    SceneManager::LoadScene(kLoading);
    if (isFirstQuestOfMode()) logWithId("its lvl", questId);
}

void QuestManager::Home() {
    if (isFirstQuestOfMode()) logWithId("its lvl", questId);
    leaveForMenu();
}

void QuestManager::FailHome() {
    if (isFirstQuestOfMode()) {
        logWithId("its lvl", questId);
        logWithId("its lvl", questId);
    }
    leaveForMenu();
}

void QuestManager::HomeSuccess() {
    if (isFirstQuestOfMode()) logWithId("its lvl", questId);
    SSSound->SetActive(false);
    BgSound->SetActive(true);
    leaveForMenu();
}

// "Quest" keeps the full quest id until the level choice writes the next level.
void QuestManager::leaveForMenu() {
    askAdverts(&MediationManager::HideNativeBanner);
    askAdverts(&MediationManager::ShowInterstitial);
    StoredSettings::SetInt(SavedKeys::Quest, questId);
    if (player) Destroy(*player);
    SceneManager::LoadScene(kMainMenu);
}

// True for quest 0 in mode 0, quest 5 in mode 1 and quest 10 in mode 2.
bool QuestManager::isFirstQuestOfMode() const { return questId == firstQuestOf(modeon::mod); }

// One video, one reward: a coin request left over from a video that never came does not also
// pay with this skip.
void QuestManager::skipOnFailPause() {
    gameplay::coinvideo = false;
    askAdverts(&MediationManager::ShowRewardedVideo);
    // This only marks the request as a skip; the level itself is not skipped here.
    pausefailSkip = true;
}

// Turning the offer down brings the usual game-over panel. With the count at 0, the next offer
// takes two more failures.
void QuestManager::NoSkip() {
    setShown(SkipLevel, false);
    setShown(gameOver, true);
    SkipCounter = 0;
}

// Ends in the main menu, unlike PausedRestart and FailRestart, which load the level again. Quests
// 4 and 9, the last of modes 0 and 1, choose openmode; the other quests name the page of their own
// mode.
void QuestManager::Restart() {
    SSSound->SetActive(false);
    BgSound->SetActive(true);
    // In mode 2 only quest 10 is logged, in modes 0 and 1 each of the five levels.
    const bool logs = modeon::mod == 2 ? questId == firstQuestOf(2) : inModeRange(questId, modeon::mod);
    if (logs) logWithId("its lvl", questId);
    askAdverts(&MediationManager::HideNativeBanner);
    askAdverts(&MediationManager::ShowInterstitial);
    Time::setTimeScale(1);
    SceneManager::LoadScene(kMainMenu);
    // The main menu opens the page this flag names.
    if (questId >= 0 && questId <= 3) kitenmode = true;
    else if (questId == 4 || questId == 9) openmode = true;
    else if (questId >= 5 && questId <= 8) ownermode = true;
    else if (questId >= 10) parkmode = true;
}

WL_REGISTER_COMPONENT(QuestManager);

}  // namespace wl
