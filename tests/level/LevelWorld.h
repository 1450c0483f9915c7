/*
 * Builds a playable level for tests and gives them helpers to start it, press through it and read
 * its state. SetUp registers the scene builder, fills `quests` and stores a setting; loading
 * "MainScene" then runs buildLevel, which creates fresh objects, wires them into the QuestManager
 * and refills the references the tests look through. Tests therefore change `quests`, `author`,
 * `placeFirst` and the stored settings before a load, and use `controller()` and the references
 * after it. startLevel stops at the controller's first frame, while playLevel goes on until the
 * info box is confirmed.
 */
#pragma once
// A small level scene built in code: "GameManager" with the level controller, its quest table
// and an audio source; the HUD, the joystick and the driving controls; the level's panels with
// their texts and buttons; enemy groups, spawn points, two characters, guide arrows, the car and
// the cameras. "Loading" and "MainMenu" are empty scenes, so that scene requests can be seen.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/modeon.h"
#include "level/QuestManager.h"
#include "level/Quests.h"
#include "level/SavedKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "presentation/arrow.h"
#include "support/WorldTest.h"

namespace wl::test {

// An authored quest: its statement and its targets with their amounts.
inline Quests::AllQuests quest(const std::string& statement, const std::vector<std::pair<std::string, int>>& targets) {
    Quests::AllQuests q;
    q.statement = statement;
    // Drops whatever a fresh quest starts with, so an empty `targets` gives a quest with no target
    // at all.
    q.targets.clear();
    for (const auto& [name, amount] : targets) {
        Quests::Kill k;
        k.target = name;
        k.amount = amount;
        q.targets.push_back(k);
    }
    return q;
}

class LevelWorld : public WorldTest {
protected:
    // Three modes of five levels: quest id = 5 * mode + level, so mode 1, level 2 is quest 7 and
    // the ids run from 0 to 14.
    static constexpr int kQuestCount = 15;

    void SetUp() override {
        WorldTest::SetUp();
        // The builder captures this fixture and runs at each load of "MainScene", including loads
        // requested during play, so `quests` and `author` are read afresh then.
        SceneManager::registerScene("MainScene", [this] { buildLevel(); });
        SceneManager::registerScene("Loading", [] { GameObject::create("LoadingScreen"); });
        SceneManager::registerScene("MainMenu", [] { GameObject::create("Menu"); });
        for (int id = 0; id < kQuestCount; ++id) quests.push_back(quest("Statement " + std::to_string(id), {{"Pass", 1}}));
        StoredSettings::SetInt(SavedKeys::Tutorial, 1);
    }

    // The menus' choice: the level within the mode under "Quest" and the mode held for the run.
    void chooseLevel(int mode, int level) {
        // The two halves live apart: the mode is a global value that lasts across scene loads, the
        // level a stored setting. Progression can change both, so a test that wants to follow it
        // calls loadLevelScene instead of startLevel.
        modeon::mod = mode;
        StoredSettings::SetInt(SavedKeys::Quest, level);
    }

    // Loads the level scene and runs its first frame, in which the controller starts up.
    void startLevel(int mode, int level) {
        chooseLevel(mode, level);
        loadLevelScene();
    }
    void loadLevelScene() {
        // loadNow changes the scene at once, unlike a load requested during play, which shows
        // after a step. The step then runs the controller's start-up.
        ASSERT_TRUE(SceneManager::loadNow("MainScene"));
        step();
    }

    // The opening is over and the player has confirmed the info box. Park levels open through
    // the park manager, which shows the info box itself.
    void playLevel(int mode, int level) {
        startLevel(mode, level);
        // Mode 2 is the park. Its info box is opened by hand with the same statement the table
        // holds, at ids 10 to 14; in the other modes it opens by itself within 3 seconds.
        if (mode == 2)
            controller().showInfoBox(quests[static_cast<std::size_t>(controller().questId)].statement, controller().questId);
        else
            runFor(3);
        ASSERT_TRUE(infoOk->press());
    }

    QuestManager& controller() { return *manager; }
    // Reads the object's own flag and ignores its parents. A child such as `skipLevel` therefore
    // counts as on even while the popup around it is hidden.
    static bool on(const Ref<GameObject>& object) { return object->activeSelf(); }
    template <class C>
    static bool on(const Ref<C>& component) { return component->gameObject().activeSelf(); }
    // The flag takes in inactive objects, so a panel's text can still be read after the panel has
    // closed.
    static std::string textOf(const Ref<GameObject>& panel) { return panel->GetComponentInChildren<Text>(true)->text; }
    // Slots 0 and 1 alone carry the component; slot 2 is the bare anchor, which has no arrow to
    // return.
    wl::arrow& guideArrow(int slot) { return *arrows[slot]->GetComponent<wl::arrow>(); }
    int coins() const { return StoredSettings::GetInt(SavedKeys::TotalScore); }
    // Counts whole lines that are equal to the text, so "questid1" does not count "questid10".
    int linesSaying(const std::string& text) const {
        const std::vector<std::string> lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    // Won once since the log was last cleared: one panel, one payment, one progression step.
    void expectWonOnce(int questId) {
        EXPECT_TRUE(on(successBox));
        EXPECT_EQ(coins(), 500);
        EXPECT_EQ(linesSaying("Level Success" + std::to_string(questId)), 1);
        EXPECT_EQ(linesSaying("questid" + std::to_string(questId)), 1);
    }

    // Authored changes to the controller, applied while the scene is built.
    std::function<void(QuestManager&)> author = [](QuestManager&) {};
    // Objects that the scene holds before the level controller's object.
    std::function<void()> placeFirst = [] {};
    std::vector<Quests::AllQuests> quests;

    Ref<GameObject> gameManager;
    Ref<QuestManager> manager;
    Ref<GameObject> hud, joyStick, carControls, rateUs, bgSound, ssSound, cutSceneCam, eventCamera, car, player;
    Ref<GameObject> infoBox, questInfoPanel, pauseWindow, successBox, gameOver, failWithSkip, skipLevel;
    Ref<Button> infoOk, nextLevel, failRestart, failHome, skipByVideo, noSkip, catPunch;
    Ref<Text> timer;
    std::vector<Ref<GameObject>> zones, spawns, characters, arrows, shopping;
    Ref<GameObject> randomObject0, randomObject1, ketchup;
    Ref<GameObject> destination3, destination4, destination6, destination7, destination10;
    std::shared_ptr<Sprite> joyCat, joyMom, runCat, runMom, walkCat, walkMom;

private:
    static GameObject& make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& o = GameObject::create(name, parent);
        o.SetActive(active);
        return o;
    }
    // The binding names the component and method as text, so renaming either in the controller
    // breaks the button at run time and not at compile time. `gameManager` has to exist before the
    // call.
    Button& buttonOn(GameObject& panel, const std::string& name, const std::string& method) {
        Button& b = make(name, &panel).AddComponent<Button>();
        ButtonBinding binding;
        binding.target = gameManager;
        binding.component = "QuestManager";
        binding.method = method;
        b.onClick.push_back(binding);
        return b;
    }
    static Ref<GameObject> panel(GameObject& ui, const std::string& name) {
        GameObject& p = make(name, &ui, false);
        p.AddComponent<Image>();
        make(name + "Text", &p).AddComponent<Text>();
        return p;
    }
    static std::shared_ptr<Sprite> sprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    }
    // A different place for each index, so that a moved character shows which spawn it was given:
    // index 4 is at (40, 0, 12).
    static Vec3 spot(int i) { return {10.0f * static_cast<float>(i), 0, 3.0f * static_cast<float>(i)}; }

    void buildLevel() {
        placeFirst();
        gameManager = &make("GameManager");
        QuestManager& qm = gameManager->AddComponent<QuestManager>();
        Quests& table = gameManager->AddComponent<Quests>();
        // Kept quiet at start-up, so the source's history holds just what is played on it later.
        gameManager->AddComponent<AudioSource>().playOnAwake = false;
        manager = &qm;
        table.allQuests = List<Quests::AllQuests>(quests.begin(), quests.end());

        hud = &make("HUD");
        qm.canvas = &hud->AddComponent<Canvas>();
        joyStick = &make("joyStick", &*hud);
        qm.joyStick = joyStick;
        qm.joy = &make("joy", &*hud).AddComponent<Image>();
        qm.run = &make("run", &*hud).AddComponent<Image>();
        qm.walkk = &make("walkk", &*hud).AddComponent<Image>();
        catPunch = &make("Catpunch", &*hud, false).AddComponent<Button>();
        qm.Catpunch = catPunch;
        timer = &make("timerText", &*hud).AddComponent<Text>();
        qm.timerText = timer;
        // The fixture keeps its own pointer to each sprite, so a test can compare by identity
        // which one the controller put on the image.
        qm.joycat = AssetRef<Sprite>(joyCat = sprite("joycat"));
        qm.joymom = AssetRef<Sprite>(joyMom = sprite("joymom"));
        qm.runcat = AssetRef<Sprite>(runCat = sprite("runcat"));
        qm.runmom = AssetRef<Sprite>(runMom = sprite("runmom"));
        qm.walkcat = AssetRef<Sprite>(walkCat = sprite("walkcat"));
        qm.walkkmom = AssetRef<Sprite>(walkMom = sprite("walkmom"));

        carControls = &make("carControlsCanvas");
        // The object stays active and the canvas alone is disabled, so `on(carControls)` says
        // nothing about whether the controls are shown.
        carControls->AddComponent<Canvas>().setEnabled(false);
        qm.carControlsCanvas = carControls;
        rateUs = &make("RateUsCanvas");
        rateUs->AddComponent<Canvas>().setEnabled(false);
        qm.RateUsCanvas = rateUs;

        GameObject& ui = make("Panels");
        ui.AddComponent<Canvas>().sortingOrder = 1;
        infoBox = panel(ui, "infoBox");
        questInfoPanel = panel(ui, "questInfoPanel");
        pauseWindow = panel(ui, "pauseWindow");
        successBox = panel(ui, "successBox");
        gameOver = panel(ui, "gameOver");
        failWithSkip = panel(ui, "failWithSkipPopUp");
        // Active from the start, so opening the popup shows it; NoSkip turns off this inner
        // object.
        skipLevel = &make("SkipLevel", &*failWithSkip);
        skipLevel->AddComponent<Image>();
        qm.infoBox = infoBox->GetComponent<Image>();
        qm.questInfoPanel = questInfoPanel->GetComponent<Image>();
        qm.pauseWindow = pauseWindow->GetComponent<Image>();
        qm.successBox = successBox->GetComponent<Image>();
        qm.gameOver = gameOver->GetComponent<Image>();
        qm.failWithSkipPopUp = failWithSkip->GetComponent<Image>();
        qm.SkipLevel = skipLevel->GetComponent<Image>();
        infoOk = &buttonOn(*infoBox, "Ok", "StartOk");
        nextLevel = &buttonOn(*successBox, "Next", "hideSuccessStartNext");
        failRestart = &buttonOn(*gameOver, "Restart", "FailRestart");
        failHome = &buttonOn(*gameOver, "Home", "FailHome");
        skipByVideo = &buttonOn(*skipLevel, "Skip", "skipOnFailPause");
        noSkip = &buttonOn(*skipLevel, "NoSkip", "NoSkip");

        bgSound = &make("BgSound");
        ssSound = &make("SSSound", nullptr, false);
        qm.BgSound = bgSound;
        qm.SSSound = ssSound;
        cutSceneCam = &make("CutSceneCam");
        qm.CutSceneCam = cutSceneCam;
        eventCamera = &make("eventCamera", nullptr, false);
        qm.eventCamera = eventCamera;
        player = &make("Player");
        qm.player = player;

        // Pointers to the controller's ten fields let one loop fill them. The order matters:
        // `zones[i]` must be the group of zone i + 1.
        Ref<GameObject>* groups[] = {&qm.zone1enemies, &qm.zone2enemies, &qm.zone3enemies, &qm.zone4enemies,
                                     &qm.zone5enemies, &qm.zone6enemies, &qm.zone7enemies, &qm.zone8enemies,
                                     &qm.zone9enemies, &qm.zone10enemies};
        // A reload within one test builds the scene again; without clearing, low indexes would
        // still refer to the previous scene's objects.
        zones.clear();
        for (int i = 0; i < 10; ++i) {
            zones.push_back(&make("zone" + std::to_string(i + 1) + "enemies"));
            *groups[i] = zones.back();
        }
        randomObject0 = &make("randomObject0");
        randomObject1 = &make("randomObject1");
        qm.randomObjects = {randomObject0, randomObject1};
        ketchup = &make("ketchup", nullptr, false);
        qm.ObjectsToDisable = {ketchup};

        spawns.clear();
        for (int i = 0; i < 12; ++i) {
            GameObject& s = make("spawn" + std::to_string(i));
            s.transform().setPosition(spot(i));
            s.transform().setEulerAngles({0, 15.0f * static_cast<float>(i), 0});
            spawns.push_back(&s);
        }
        qm.zonePositions = List<Ref<GameObject>>(spawns.begin(), spawns.end());
        characters = {&make("kitten"), &make("owner")};
        qm.players = List<Ref<GameObject>>(characters.begin(), characters.end());

        arrows.clear();
        for (const char* name : {"kittenArrow", "ownerArrow"}) {
            GameObject& a = make(name, nullptr, false);
            a.AddComponent<wl::arrow>();
            arrows.push_back(&a);
        }
        GameObject& anchor = make("arrowAnchor");
        anchor.transform().setPosition({-4, 2, 7});
        arrows.push_back(&anchor);
        qm.arrow = List<Ref<GameObject>>(arrows.begin(), arrows.end());

        car = &make("Car");
        // Nothing is placed under the car to hold it up; with gravity it would drop away from
        // where it was put.
        car->AddComponent<Rigidbody>().useGravity = false;
        qm.car = car;
        destination3 = &make("destinationlvl3");
        destination4 = &make("destinationlvl4");
        destination6 = &make("destinationlvl6");
        destination6->transform().setPosition({50, 0, -20});
        destination6->transform().setEulerAngles({0, 90, 0});
        destination7 = &make("destinationlvl7");
        destination10 = &make("destinationlvl10");
        qm.destinationlvl3 = destination3;
        qm.destinationlvl4 = destination4;
        qm.destinationlvl6 = destination6;
        qm.destinationlvl7 = destination7;
        qm.destinationlvl10 = destination10;

        shopping = {&make("shoppingPanel0"), &make("shoppingPanel1")};
        qm.shoppingPanels = List<Ref<GameObject>>(shopping.begin(), shopping.end());
        // Runs last, so a test can override the wiring above, and before the first frame, so the
        // controller starts up with the changes.
        author(qm);
    }
};

}  // namespace wl::test
