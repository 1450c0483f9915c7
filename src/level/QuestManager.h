#pragma once
#include <string>

#include "level/QuestProgress.h"
#include "level/Quests.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/core/Registry.h"

namespace wl {

// The level controller on "GameManager": turns the chosen mode and level into a quest, sets the
// level up, counts its targets against the timer, ends it in success or failure and serves the
// buttons of the level's panels. Other level components report to it through `instance`.
class QuestManager : public Component {
    WL_COMPONENT(QuestManager)
public:
    Ref<QuestManager> questM;
    Ref<GameObject> BgSound;
    Ref<GameObject> SSSound;
    Ref<Button> Catpunch;
    Ref<Image> pauseWindow;
    Ref<Image> infoBox;
    Ref<Button> infoBoxOk;
    Ref<Image> successBox;
    Ref<Image> gameOver;
    Ref<Image> questInfoPanel;
    Ref<Image> failWithSkipPopUp;
    Ref<Image> SkipLevel;
    Ref<Image> fader;
    Ref<Canvas> ShopBillCanvas;
    Ref<GameObject> player;
    int questNum = 0;
    bool tutorial = true;
    Ref<GameObject> zone1enemies;
    Ref<GameObject> zone2enemies;
    Ref<GameObject> zone3enemies;
    Ref<GameObject> zone4enemies;
    Ref<GameObject> zone5enemies;
    Ref<GameObject> zone6enemies;
    Ref<GameObject> zone7enemies;
    Ref<GameObject> zone8enemies;
    Ref<GameObject> zone9enemies;
    Ref<GameObject> zone10enemies;
    List<Ref<GameObject>> randomObjects;
    // A level skip asked for from the pause or failure panel, completed by the rewarded video.
    static inline bool pausefailSkip = false;
    List<Ref<GameObject>> ObjectsToDisable;

private:
    Ref<GameObject> Enemies;

public:
    // Slot 0 the kitten's guide arrow, slot 1 the owner's, slot 2 the anchor of arrow 0.
    List<Ref<GameObject>> arrow;
    Ref<Text> timerText;
    List<Ref<GameObject>> points;
    List<Ref<GameObject>> zonePositions;
    List<Ref<GameObject>> players;
    Ref<Canvas> canvas;
    Ref<GameObject> CutSceneCam;
    bool lastQuest = false;
    bool carMission = false;
    int destinations = 0;
    float timerCount = 120;  // seconds left on the level timer
    bool allowTimer = true;
    int questId = 0;
    // The running quest's targets: the quest table's working arrays, shared at quest set-up.
    SharedList<std::string> target = SharedList<std::string>(9);
    SharedList<int> Amount = SharedList<int>(12);  // remaining amounts, parallel to `target`

private:
    Vec3 pivot;
    float pivotPoint = 190.13f;

public:
    List<Ref<GameObject>> PointToTrigger;
    int counter = 0;

private:
    double time = 117;

public:
    bool pause = false;
    bool death = false;
    bool timeDeath = false;
    bool startok = true;
    bool startQuest = false;  // a quest runs: targets are counted and the timer is drawn

private:
    Ref<QuestProgress> questProgress;

public:
    AssetRef<AudioClip> successSound;
    AssetRef<AudioClip> failureSound;
    Ref<GameObject> car;
    Ref<GameObject> destinationlvl3;
    Ref<GameObject> destinationlvl4;
    Ref<GameObject> destinationlvl5;
    Ref<GameObject> destinationlvl6;
    Ref<GameObject> destinationlvl7;
    Ref<GameObject> destinationlvl10;
    // Failures since the last skip offer, over the whole run.
    static inline int SkipCounter = 0;
    Ref<GameObject> carControlsCanvas;
    Ref<GameObject> joyStick;
    List<Ref<GameObject>> shoppingPanels;
    Ref<GameObject> RateUsCanvas;
    Ref<GameObject> Vehicle;
    // The level controller of the current level scene; empty once that scene is gone.
    static inline Ref<QuestManager> instance;

private:
    int counternum = 0;

public:
    Ref<Animator> kittenanim;
    Ref<GameObject> eventCamera;
    Ref<Image> joy;
    Ref<Image> run;
    Ref<Image> walkk;
    AssetRef<Sprite> joymom;
    AssetRef<Sprite> runmom;
    AssetRef<Sprite> walkkmom;
    AssetRef<Sprite> joycat;
    AssetRef<Sprite> runcat;
    AssetRef<Sprite> walkcat;
    int count = 0;

private:
    bool isCompleteAllLevel = false;
    bool skipStepTaken = false;  // a skip button has advanced this level's progress

public:
    // Which menu page the main menu opens after a restart from a level.
    static inline bool kitenmode = false;
    static inline bool ownermode = false;
    static inline bool parkmode = false;
    static inline bool openmode = false;

    template <class V>
    void visit(V& v) {
        FIELD(questM); FIELD(BgSound); FIELD(SSSound); FIELD(Catpunch); FIELD(pauseWindow);
        FIELD(infoBox); FIELD(infoBoxOk); FIELD(successBox); FIELD(gameOver); FIELD(questInfoPanel);
        FIELD(failWithSkipPopUp); FIELD(SkipLevel); FIELD(fader); FIELD(ShopBillCanvas); FIELD(player);
        FIELD(questNum); FIELD(tutorial);
        FIELD(zone1enemies); FIELD(zone2enemies); FIELD(zone3enemies); FIELD(zone4enemies);
        FIELD(zone5enemies); FIELD(zone6enemies); FIELD(zone7enemies); FIELD(zone8enemies);
        FIELD(zone9enemies); FIELD(zone10enemies);
        FIELD(randomObjects); FIELD(ObjectsToDisable); FIELD(arrow); FIELD(timerText); FIELD(points);
        FIELD(zonePositions); FIELD(players); FIELD(canvas); FIELD(CutSceneCam); FIELD(lastQuest);
        FIELD(carMission); FIELD(destinations); FIELD(timerCount); FIELD(allowTimer); FIELD(questId);
        FIELD(target); FIELD(Amount); FIELD(PointToTrigger); FIELD(counter); FIELD(pause); FIELD(death);
        FIELD(timeDeath); FIELD(startok); FIELD(startQuest); FIELD(successSound); FIELD(failureSound);
        FIELD(car); FIELD(destinationlvl3); FIELD(destinationlvl4); FIELD(destinationlvl5);
        FIELD(destinationlvl6); FIELD(destinationlvl7); FIELD(destinationlvl10); FIELD(carControlsCanvas);
        FIELD(joyStick); FIELD(shoppingPanels); FIELD(RateUsCanvas); FIELD(Vehicle); FIELD(kittenanim);
        FIELD(eventCamera); FIELD(joy); FIELD(run); FIELD(walkk); FIELD(joymom); FIELD(runmom);
        FIELD(walkkmom); FIELD(joycat); FIELD(runcat); FIELD(walkcat); FIELD(count);
    }
    template <class M>
    static void methods(M& m) {
        METHOD(setQuestID); METHOD(ResetTime);
        METHOD(startNext); METHOD(skipLevel); METHOD(hideSuccessStartNext);
        METHOD(StartOk); METHOD(RateUsOff); METHOD(RateUS); METHOD(OpenInfoPanel); METHOD(CloseInfoPanel);
        METHOD(PauseMenu); METHOD(Resume); METHOD(PausedRestart); METHOD(Home); METHOD(skipOnFailPause);
        METHOD(FailRestart); METHOD(FailHome); METHOD(NoSkip); METHOD(HomeSuccess); METHOD(Restart);
    }

    // Components that read the quest id at their start rely on the controller's start-up first.
    int executionOrder() const override { return -100; }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Level set-up
    void getQuest(int questId);
    void setQuestID(int questId);
    int getQuestID() const;
    bool questStarted() const;
    double getTime() const;
    void ResetTime();
    void disableEnemies();
    void activatingEnemies(int quest);
    void settingPositions(int quest);
    void hideGUI();
    void showGUI();
    void setArrowDirection(Ref<Transform> pos);
    Vec3 setPivot(float X);
    Routine IdleWait();
    Routine waitForCutScene(float sceneTime);
    Routine po();

    // Targets, timer, success and failure
    void reached(std::string targetName);
    void questSuccessfull();
    void TimeUp();
    void showGameOver();
    void showSuccessBox();
    void questProgression();
    void startNext();
    void skipLevel();
    // The progression step of a skip: the first in this level scene advances as a won level
    // does; later ones do nothing, so "Quest" never runs past the mode's last level.
    void skipProgression();
    void hideSuccessStartNext();

    // Panels
    void showInfoBox(std::string statement, int quest);
    void StartOk();
    void RateUsOff();
    void RateUS();
    void OpenInfoPanel();
    void CloseInfoPanel();
    void PauseMenu();
    void Resume();
    void PausedRestart();
    void Home();
    void skipOnFailPause();
    void FailRestart();
    void FailHome();
    void NoSkip();
    void HomeSuccess();
    void Restart();

private:
    Routine successShot();
    Routine timeUpSequence();

    Quests& questTable() const;
    // Aims the `arrow` component of guide arrow `slot`.
    void aimGuideArrow(int slot, Ref<Transform> at);
    void moveArrowToAnchor();
    void placeCharacter(int character, int spawnPoint);
    void freezeCar();
    // Raises the stored progress of a mode to cover the won level, never lowering it.
    void raiseProgress(const char* key, int levelInMode);
    bool isFirstQuestOfMode() const;
    void drawTimer();
    void showJoystickUnlessDriving();
    void restartLevel();
    void leaveForMenu();

    // The first of success and time-up decides the level; later endings change nothing.
    bool levelDecided = false;
};

}  // namespace wl
