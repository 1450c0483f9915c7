// The dress panel in a running level: dresses retexture the character's material, each fruit row
// takes one answer, and OK counts "Pass" 0.7 seconds later and closes the panel at 1 second when
// both answers are right, or shows the game-over panel and stops the level's clock.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interactions/LevelVolumeWorld.h"
#include "interactions/changeDressPanel.h"
#include "level/levelSystem.h"

using namespace wl;
using namespace wl::test;

namespace {

// Makes a fresh asset known only by its name, for clips, textures and materials alike.
template <class T>
std::shared_ptr<T> asset(const std::string& name) {
    auto made = std::make_shared<T>();
    made->name = name;
    return made;
}

// Builds the panel, hidden, into an owner-mode level. Tests open it with openPanel, choose fruits
// by calling Apple and Banana as the buttons would, then press OK and read the outcome from the
// pass count, the panel and the game-over panel.
class DressPanelTest : public LevelVolumeWorld {
protected:
    void SetUp() override {
        LevelVolumeWorld::SetUp();
        // playLevel(1, 1) runs this quest: the owner mode adds 5 to the stored level, so level 1
        // is quest 6.
        quests[6] = quest("Party dress", {{"Pass", 2}});  // two, to tell one report from two
        place([this] {
            scripts = &gameManager->AddComponent<levelSystem>();
            scripts->PlayerModels = {&prop("kittenModel", false), &prop("ownerModel", true)};
            scripts->PlayerArrow = arrows[1]->GetComponent<wl::arrow>();
            GameObject& panelObject = prop("panelWithDresses", false);
            // The test counts the sounds played, so the source must not add one when the panel
            // opens.
            panelObject.AddComponent<AudioSource>().playOnAwake = false;
            panelObject.AddComponent<Animator>();
            panel = &panelObject.AddComponent<changeDressPanel>();
            panel->gameManager = gameManager;
            panel->PickUpSound = AssetRef<AudioClip>(asset<AudioClip>("pop"));
            panel->characterMat = AssetRef<Material>(dress);
            // The middle slot is left empty on purpose, to test a number that is in range but has
            // no texture.
            panel->characterTextures = {AssetRef<Texture>(asset<Texture>("pinkDress")), AssetRef<Texture>(),
                                        AssetRef<Texture>(asset<Texture>("blueDress"))};
            // The right apple, "Apple", sits at index 1, while the right banana, "Banana1", is at
            // index 0. The tests choose by index, so changing this order changes which answers are
            // right.
            for (const char* name : {"Apple2", "Apple", "Apple3"}) apples.push_back(fruit(name));
            for (const char* name : {"Banana1", "Banana2", "Banana3"}) bananas.push_back(fruit(name));
            panel->Applebuttons = List<Ref<Button>>(apples.begin(), apples.end());
            panel->Bananabuttons = List<Ref<Button>>(bananas.begin(), bananas.end());
        });
    }

    Ref<Button> fruit(const std::string& name) {
        GameObject& button = GameObject::create(name, &panel->gameObject());
        // Carries the colour that marks a chosen fruit; colourOf reads it from here.
        button.AddComponent<Image>();
        return &button.AddComponent<Button>();
    }
    // Shows the panel only once the level runs, gives it a frame to start, and clears the log so
    // that the tests see only lines from their own actions.
    void openPanel() {
        playLevel(1, 1);
        panel->gameObject().SetActive(true);
        step();
        clearLog();
    }
    void answer(const Ref<Button>& appleChoice, const Ref<Button>& bananaChoice) {
        panel->Apple(&appleChoice->gameObject());
        panel->Banana(&bananaChoice->gameObject());
    }
    // True if even one button can still be pressed, so a false result means the whole row is
    // locked, not just the chosen fruit.
    static bool interactable(const std::vector<Ref<Button>>& row) {
        for (const Ref<Button>& b : row)
            if (b->interactable) return true;
        return false;
    }
    static Color colourOf(const Ref<Button>& b) { return b->GetComponent<Image>()->color; }
    int passLeft() { return controller().Amount[0]; }

    // Held by the fixture as well as by the panel, so a test can read the texture straight from
    // the shared material.
    std::shared_ptr<Material> dress = asset<Material>("ownerDress");
    Ref<levelSystem> scripts;
    Ref<changeDressPanel> panel;
    std::vector<Ref<Button>> apples, bananas;
};

TEST_F(DressPanelTest, TheRightFruitsAndOkCountPassThenClose) {
    openPanel();
    answer(apples[1], bananas[0]);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Apple", "Banana1"}));
    EXPECT_TRUE(panel->apple);
    EXPECT_TRUE(panel->banana);
    EXPECT_EQ(colourOf(apples[1]), Color::green());
    EXPECT_EQ(colourOf(apples[0]), Color::white());
    EXPECT_FALSE(interactable(apples));
    EXPECT_FALSE(interactable(bananas));
    // One sound for each of the two answers.
    EXPECT_EQ(panel->GetComponent<AudioSource>()->history().size(), 2u);

    panel->OkDressPanel();
    EXPECT_EQ(panel->GetComponent<Animator>()->currentState(), "pekabooagainPanel");
    EXPECT_TRUE(logged("pass"));
    // The waits step around both delays: 0.65 seconds is before the pass at 0.7, 0.75 is after it
    // with the panel still open, and 1.05 is past the closing at 1.
    runFor(0.65f);
    EXPECT_EQ(passLeft(), 2);
    runFor(0.1f);
    EXPECT_EQ(passLeft(), 1);
    EXPECT_TRUE(on(panel));
    runFor(0.3f);
    EXPECT_FALSE(on(panel));
    EXPECT_FALSE(on(gameOver));
    EXPECT_TRUE(errorLines().empty());
}

// Each case spoils one thing at a time, except the last, which answers nothing. A row left
// unanswered must fail just as a wrong fruit does.
struct WrongAnswer {
    const char* what;
    int appleChoice;  // -1: that row left unanswered
    int bananaChoice;
};

// GoogleTest finds this by name and prints the label when a case fails, instead of the struct's
// raw bytes.
void PrintTo(const WrongAnswer& answer, std::ostream* out) { *out << answer.what; }

class DressPanelWrongAnswerTest : public DressPanelTest, public ::testing::WithParamInterface<WrongAnswer> {};

TEST_P(DressPanelWrongAnswerTest, ShowsTheGameOverPanelAndStopsTheClock) {
    const WrongAnswer& c = GetParam();
    openPanel();
    if (c.appleChoice >= 0) panel->Apple(&apples[static_cast<std::size_t>(c.appleChoice)]->gameObject());
    if (c.bananaChoice >= 0) panel->Banana(&bananas[static_cast<std::size_t>(c.bananaChoice)]->gameObject());
    if (c.appleChoice >= 0) {
        // Green marks the choice, not its correctness, so the player learns the result only from
        // OK.
        EXPECT_EQ(colourOf(apples[static_cast<std::size_t>(c.appleChoice)]), Color::green()) << "right or wrong";
        EXPECT_FALSE(interactable(apples));
    }
    panel->OkDressPanel();
    EXPECT_TRUE(on(gameOver));
    EXPECT_FALSE(controller().allowTimer);
    EXPECT_FALSE(logged("pass"));
    // Far longer than the 0.7 and 1 second delays of a right answer, so a pass or a closing
    // wrongly scheduled would show, and so would a clock still running towards its time-up.
    runFor(125);
    EXPECT_EQ(passLeft(), 2);
    EXPECT_TRUE(on(panel));
    EXPECT_EQ(linesSaying("Level Fail6"), 0) << "no time-up after the failure";
    EXPECT_FALSE(on(failWithSkip));
    EXPECT_EQ(QuestManager::SkipCounter, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, DressPanelWrongAnswerTest,
                         ::testing::Values(WrongAnswer{"wrong apple", 0, 0}, WrongAnswer{"wrong banana", 1, 2},
                                           WrongAnswer{"no banana", 1, -1}, WrongAnswer{"nothing chosen", -1, -1}));

// The second press in the same opening must not count: the passes go from 2 to 1, and only the
// reopening takes them to 0.
TEST_F(DressPanelTest, OkActsOncePerOpening) {
    openPanel();
    answer(apples[1], bananas[0]);
    panel->OkDressPanel();
    panel->OkDressPanel();
    runFor(1.1f);
    EXPECT_EQ(passLeft(), 1);
    EXPECT_EQ(linesSaying("pass"), 1);

    // No fruit is chosen again here, so the answers from the first opening still count after the
    // panel was closed.
    panel->gameObject().SetActive(true);
    panel->OkDressPanel();
    runFor(1.1f);
    EXPECT_EQ(passLeft(), 0) << "opened again, OK acts again";
}

TEST_F(DressPanelTest, ADressNumberWithoutATextureLeavesTheDressAsItIs) {
    openPanel();
    struct Case {
        int number;
        const char* dressAfter;
    };
    // The order matters, because each case starts from the dress the last one left. Number 1 hits
    // the empty slot and keeps pink; 3 and -1 lie outside the three slots and keep blue.
    for (const Case& c : {Case{0, "pinkDress"}, Case{1, "pinkDress"}, Case{2, "blueDress"}, Case{3, "blueDress"},
                          Case{-1, "blueDress"}}) {
        SCOPED_TRACE(c.number);
        panel->changeDressByNumber(c.number);
        EXPECT_EQ(dress->mainTexture, c.dressAfter);
    }
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
