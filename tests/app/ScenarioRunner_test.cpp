/*
 * Plays short scripts through the scenario runner against small scenes built in code, then judges
 * it by the lines it prints and the passes and failures it counts. The fixture resets process-wide
 * state, registers the scenes and makes a session on an in-memory store with a runner that writes
 * to a string. Scripts run one after another in a test share that session, so launch comes first
 * and later scripts go on from what earlier ones left. Tests about walking and driving launch
 * first and then load their own scene directly.
 */
#include "app/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/Steering.h"
#include "platform/core/Application.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/physics/CharacterController.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/kits/CarController.h"
#include "platform/kits/OnScreenControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/kits/ThirdPersonInputState.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneManager.h"
#include "platform/store/StoredSettings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "platform/core/Application.h"
#include "platform/net/HttpClient.h"
#include "support/LocalHttpServer.h"

using namespace wl;
using namespace wl::app;

namespace {

// A start scene's own behaviour for the runner to drive: it counts launches in a process-wide
// field, greets, and moves on to "Menu" two seconds after its button is pressed.
class Greeter : public Component {
    WL_COMPONENT(Greeter)
public:
    // Start adds one and logs the result as "hello N", so the log tells whether the field was
    // reset between two launches.
    static inline int launches = 0;
    Ref<Text> label;
    // Naming the field here is what lets scripts reach it, as in "expect field
    // manager.Greeter.label label".
    template <class V>
    void visit(V& v) { FIELD(label); }
    void Start() override {
        ++launches;
        Debug::Log("hello " + std::to_string(launches));
    }
    void Go() { StartCoroutine(leave()); }
    // An absent score counts as 0, so two payments of 10 on a new store give 20.
    void Pay(int coins) { StoredSettings::SetInt("TotalScore", StoredSettings::GetInt("TotalScore") + coins); }
    // Leaves four traces, a link, an event, an error line and the quit, each of which has an
    // expectation of its own in the tests below.
    void Leave() {
        Application::OpenURL("https://example.org/bye");
        Analytics::logEvent("leaving");
        Debug::LogError("the greeter is sad to see you go");
        Application::Quit();
    }
    // The label changes before the pause and the scene after it, so a script can check the first
    // straight after the tap and has to wait for the second.
    Routine leave() {
        label->text = "leaving";
        co_await Seconds(2);
        SceneManager::LoadScene("Menu");
    }
    template <class M>
    static void methods(M& m) {
        // Buttons and the call command find methods by these names; a name without an entry cannot
        // be bound or called.
        METHOD(Go);
        METHOD(Pay);
        METHOD(Leave);
    }
};
WL_REGISTER_COMPONENT(Greeter);
// Registers the reset that ProcessState::resetAll runs, so a relaunch counts from 1 again.
ProcessField greeterLaunches([] { Greeter::launches = 0; });

void buildSplash() {
    GameObject& canvas = GameObject::create("canvas");
    canvas.AddComponent<Canvas>();
    GameObject& manager = GameObject::create("manager");
    auto& greeter = manager.AddComponent<Greeter>();
    // "walk" is the only parameter set. The tests also expect "run" to be false, so one that was
    // never set reads as false.
    manager.AddComponent<Animator>().SetBool("walk", true);
    GameObject& label = GameObject::create("label", &canvas);
    greeter.label = &label.AddComponent<Text>();
    label.GetComponent<Text>()->text = "Welcome";
    GameObject& panel = GameObject::create("panel", &canvas);
    panel.SetActive(false);
    GameObject& open = GameObject::create("openButton", &canvas);
    open.AddComponent<Button>().onClick = {ButtonBinding::activation(panel, true)};
    GameObject& go = GameObject::create("goButton", &canvas);
    go.AddComponent<Button>().onClick = {ButtonBinding::call(manager, "Greeter", "Go")};
    GameObject& pay = GameObject::create("payButton", &canvas);
    // The argument is part of the binding, which is how "tap @Greeter.Pay(10)" finds this button
    // without its name.
    pay.AddComponent<Button>().onClick = {ButtonBinding::call(manager, "Greeter", "Pay", 10)};
    GameObject& quit = GameObject::create("quitButton", &canvas);
    // Away from the manager at the origin, so that the expectations on places have something to
    // measure: the distance between them is the root of 5, about 2.24.
    quit.transform().setPosition({1, 0, 2});
    quit.AddComponent<Button>().onClick = {ButtonBinding::call(manager, "Greeter", "Leave")};
}

// A solid block with its centre at `position`. The object is returned so that a caller can tag it
// or turn its collider into a trigger.
GameObject& box(const std::string& name, Vec3 position, Vec3 size) {
    GameObject& o = GameObject::create(name);
    o.transform().setPosition(position);
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

// A yard with a fence between the kitten and the stove; the fence leaves a gap on the right.
void buildYard() {
    // One metre thick with its centre at -0.5, so its top lies at height 0.
    box("ground", {0, -0.5f, 0}, {30, 1, 30});
    // Spans x from -13 to 7, right across the straight line from the kitten at z -6 to the stove
    // at z 6. The shorter way round is past the right end, where the ground goes on to x 15.
    box("fence", {-3, 1, 0}, {20, 2, 0.5f});
    box("stove", {0, 0.5f, 6}, {1, 1, 1});
    GameObject& cam = GameObject::create("camera");
    cam.setTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().setPosition({0, 8, -14});
    cam.transform().setEulerAngles({30, 0, 0});
    GameObject& kitten = GameObject::create("kitten");
    kitten.transform().setPosition({0, 0.6f, -6});
    auto& controller = kitten.AddComponent<CharacterController>();
    controller.height = 1;
    controller.radius = 0.3f;
    auto& state = kitten.AddComponent<ThirdPersonInputState>();
    auto& mover = kitten.AddComponent<ThirdPersonController>();
    // The controller reads the same state that the joystick below writes, so steering the joystick
    // moves the kitten just as a person's thumb would.
    mover.input = &state;
    GameObject& hud = GameObject::create("hud");
    hud.AddComponent<Canvas>();
    GameObject::create("joystick", &hud).AddComponent<OnScreenControls>().output = &state;
}

// A car park: the car faces away from its bay, so that it has to back round to reach it.
void buildCarPark() {
    box("ground", {0, -0.5f, 0}, {60, 1, 60});
    GameObject& hud = GameObject::create("drivingControls");
    hud.AddComponent<Canvas>();
    auto& controls = hud.AddComponent<DrivingControls>();
    GameObject& car = box("car", {0, 0.05f, 0}, {2, 1.4f, 4.2f});
    car.setTag("Car");
    // Lifts the body above the object's origin: 0.05 + 0.75 - 0.7 puts its underside 0.1 m over
    // the ground.
    car.GetComponent<BoxCollider>()->center = {0, 0.75f, 0};
    car.AddComponent<Rigidbody>().mass = 1200;
    car.AddComponent<CarController>().controls = &controls;
    // Lies 14 m behind the car and 3 m to the side. It is a trigger, so the car can drive into it.
    GameObject& bay = box("bay", {3, 1, -14}, {3, 2, 4.6f});
    bay.GetComponent<BoxCollider>()->isTrigger = true;
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the session is made, so that nothing an earlier test left in a process-wide
        // field reaches it.
        ProcessState::resetAll();
        SceneManager::registerScene("Splash", buildSplash);
        SceneManager::registerScene("Menu", [] { GameObject::create("menu"); });
        SceneManager::registerScene("Yard", buildYard);
        SceneManager::registerScene("CarPark", buildCarPark);
        session = std::make_unique<Session>(SessionOptions{":memory:", WHISKER_TEST_DATA_DIR, "", false, {}});
        runner = std::make_unique<ScenarioRunner>(*session, out);
    }
    void TearDown() override {
        // The runner was given a reference to the session, so it has to go first.
        runner.reset();
        session.reset();
        LogSinks::setConsole(true);
    }
    // Parses the text and plays it, and returns what the runner says of the whole script. A parse
    // error fails the test even where a false result is expected, so cases of refused commands
    // must get past the parser.
    bool run(const std::string& text) {
        std::vector<std::string> errors;
        Scenario s = parseScenario("test.scenario", text, errors);
        EXPECT_TRUE(errors.empty());
        return runner->run(s);
    }

    // Declared before the runner, which writes to it, and therefore destroyed after it.
    std::ostringstream out;
    std::unique_ptr<Session> session;
    std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(ScenarioRunnerTest, ExpectationsPassAndPrintOneLineEach) {
    EXPECT_TRUE(run(R"(
fresh
launch
wait 0.1
expect scene Splash
expect log "hello 1"
expect text label "Welcome"
expect active panel false
tap openButton
expect active panel true
tap payButton
tap @Greeter.Pay(10)
expect pref TotalScore 20
expect pref Missing absent
expect timescale 1
)"));
    EXPECT_EQ(runner->passed(), 8);
    // Eight expect lines, eight passes: taps and waits that succeed add nothing to the count.
    EXPECT_EQ(runner->failed(), 0);
    EXPECT_NE(out.str().find("ok    test.scenario:6  expect log \"hello 1\""), std::string::npos) << out.str();
}

TEST_F(ScenarioRunnerTest, AFailedExpectationNamesFileLineWhatWasExpectedAndFound) {
    EXPECT_FALSE(run("launch\nexpect text label \"Goodbye\"\nexpect pref TotalScore 5\n"));
    // Two failures mean that the script went on after the first one, so one run reports them all.
    EXPECT_EQ(runner->failed(), 2);
    EXPECT_NE(out.str().find("FAIL  test.scenario:2"), std::string::npos);
    EXPECT_NE(out.str().find("expected label to show \"Goodbye\", found \"Welcome\""), std::string::npos);
    EXPECT_NE(out.str().find("expected TotalScore 5, found absent"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, CommandsThatCannotBeCarriedOutFail) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Numbers that can be read but are out of range, such as an index of 99999999999 or a wait of
    // 1e300, are refused with the same words as text that is no number.
    for (Case c : {Case{"tap nobody", "no object named nobody"}, Case{"tap label", "label is not a button"},
                   Case{"fly away", "unknown command \"fly\""}, Case{"wait soon", "wait needs a number of seconds"},
                   Case{"tap @Greeter.Nope", "no active button bound to Greeter.Nope"},
                   Case{"tap Greeter.label[x]", "a list entry is written Greeter.label[N]"},
                   Case{"tap Greeter.label[99999999999]", "a list entry is written Greeter.label[N]"},
                   Case{"expect active Greeter.label[ true", "a list entry is written Greeter.label[N]"},
                   Case{"expect field manager.Greeter.label[-1] x", "a list entry is written label[N]"},
                   Case{"wait 1e300", "wait needs a number of seconds"},
                   Case{"until scene Menu 1e300", "the limit must be seconds"}}) {
        // Empties the output so that a message from an earlier row cannot satisfy this one.
        out.str("");
        EXPECT_FALSE(run(std::string("launch\n") + c.line + "\n")) << c.line;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

TEST_F(ScenarioRunnerTest, DownloadsAreWaitedForInRealTimeAndOpenedLinksChecked) {
    test::LocalHttpServer server;
    server.route("/slow", {.answers = false});
    server.route("/page", {.body = "hello"});
    // With nothing running, the wait ends at once and passes.
    EXPECT_TRUE(run("launch\nuntil downloads\n"));
    auto page = HttpClient::shared().get(server.url("/page"));
    EXPECT_TRUE(run("until downloads 5\n"));
    // The request was only started above; its result can be relied on here because the script
    // waited for it.
    EXPECT_TRUE(page->ok());

    HttpOptions patient;
    // Far longer than the 0.2 s in the script, so the request to the silent route is still running
    // when the runner gives up and counts it.
    patient.totalTimeoutSeconds = 30;
    auto slow = HttpClient::shared().get(server.url("/slow"), patient);
    out.str("");
    EXPECT_FALSE(run("until downloads 0.2\n"));
    EXPECT_NE(out.str().find("expected the downloads done within 0.2 s, found 1 running"), std::string::npos) << out.str();

}

TEST_F(ScenarioRunnerTest, ExpectationsLookAtFieldsPlacesAndWhatTheGameDid) {
    // Tolerances come last: z 2.05 is 0.05 off the button's 2 and passes with 0.1, and "near"
    // passes since about 2.24 is below 2.3. The launch at the end shows that a game that has quit
    // can start again.
    EXPECT_TRUE(run(R"(
launch
frames 3
expect field label.Text.text "Welcome"
expect field manager.Greeter.label label
expect field Greeter.label.Text.text Welcome
expect position quitButton 1 0 2.05 0.1
expect near quitButton manager 2.3
expect enabled label.Text true
expect interactable goButton true
expect animator manager walk=true
expect animator manager run=false
expect banner top hidden
tap quitButton
expect error-log "sad to see"
expect opened "https://example.org/bye"
expect event "leaving"
expect quit
launch
wait 0.1
)"));
    EXPECT_EQ(runner->failed(), 0) << out.str();
    EXPECT_EQ(runner->passed(), 14);
}

TEST_F(ScenarioRunnerTest, ExpectationsSayWhatTheyFoundInstead) {
    struct Case {
        const char* line;
        const char* message;
    };
    // The first row matters most: an object that does not exist is a failure, not an inactive
    // object, so a misspelt name cannot pass "expect active ... false".
    for (Case c : {Case{"expect active nobody false", "expected nobody inactive, found no object named nobody"},
                   Case{"expect field label.Text.size 3", "Text has no field size"},
                   Case{"expect field label.Text.text Hello", "expected label.Text.text Hello, found Welcome"},
                   Case{"expect field label.Image.sprite x", "label has no Image"},
                   Case{"expect picture label face", "label shows no image"},
                   Case{"expect position quitButton 0 0 0", "expected quitButton at 0 0 0, found 1 0 2"},
                   Case{"expect interactable label true", "label is not a button"},
                   Case{"expect animator manager walk=false", "expected manager's animator with walk=false, found walk=true"},
                   Case{"expect animator manager walk=yes", "expected PARAMETER=true or PARAMETER=false, found walk=yes"},
                   Case{"expect opened \"https://example.org\"", "found nothing opened"},
                   Case{"expect quit", "found it running"},
                   Case{"expect mood happy", "unknown expectation"},
                   Case{"frames many", "frames N"}}) {
        out.str("");
        EXPECT_FALSE(run(std::string("launch\n") + c.line + "\n")) << c.line;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

TEST_F(ScenarioRunnerTest, AfterTheGameQuitsNothingRunsUntilTheNextLaunch) {
    EXPECT_FALSE(run("launch\ntap quitButton\nwait 1\n"));
    EXPECT_NE(out.str().find("the app has quit (launch or relaunch starts it again)"), std::string::npos) << out.str();
    // The greeter's count starts over with the relaunch, so it greets with 1 and not 2.
    EXPECT_TRUE(run("relaunch\nwait 0.1\nexpect log \"hello 1\"\n")) << out.str();
}

TEST_F(ScenarioRunnerTest, UntilWaitsForARoutineToLoadTheNextScene) {
    // The routine loads the scene after two seconds, and the limit of three leaves room for it.
    EXPECT_TRUE(run("launch\ntap goButton\nexpect text label \"leaving\"\nuntil scene Menu 3\nexpect scene Menu\n"));
    // Goes on in Menu without a launch, and nothing there leads back to Splash, so the limit runs
    // out.
    EXPECT_FALSE(run("until scene Splash 0.5\n"));
    EXPECT_NE(out.str().find("expected scene Splash within 0.5 s, found scene Menu"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, RelaunchResetsProcessFieldsAndKeepsTheStore) {
    // The score of 10 paid before the relaunch is still there, although the count of launches has
    // started over. Set and delete then change the store directly.
    EXPECT_TRUE(run("launch\ntap payButton\nwait 0.1\nexpect log \"hello 1\"\nrelaunch\nwait 0.1\n"
                    "expect log \"hello 1\"\nexpect pref TotalScore 10\nset Quest int 3\ndelete TotalScore\n"
                    "expect pref Quest 3\nexpect pref TotalScore absent\n"));
    EXPECT_EQ(runner->failed(), 0) << out.str();
}

TEST_F(ScenarioRunnerTest, CallRunsAButtonBoundMethodWithItsArgument) {
    EXPECT_TRUE(run("launch\ncall Greeter.Pay 7\nexpect pref TotalScore 7\n"));
    // The method takes a whole number, so a word in its place is refused rather than passed on as
    // 0.
    EXPECT_FALSE(run("call Greeter.Pay seven\n"));
}

TEST_F(ScenarioRunnerTest, WalkSteersTheJoystickAlongTheNavigationMeshToTheTarget) {
    ASSERT_TRUE(run("launch\n"));
    // Launching opens Splash, so the yard is put in its place by hand once the session is running.
    SceneManager::loadNow("Yard");
    EXPECT_TRUE(run("walk stove 20\n")) << out.str();
    Vec3 kitten = GameObject::Find("kitten")->transform().position();
    // The kitten's own height is used for the target, which leaves only the distance on the
    // ground.
    EXPECT_LT(Vec3::distance(kitten, {0, kitten.y, 6}), 1.5f);
    // The limit is too short to walk back from the stove to the fence, so the walk must end with a
    // failure that names the limit.
    EXPECT_FALSE(run("walk fence 0.2\n"));
    EXPECT_NE(out.str().find("expected to reach fence within 0.2 s"), std::string::npos) << out.str();
}

// A volume acts only once the character overlaps it, so a walk to one ends inside it, not at
// half a metre from its edge as for a solid target.
TEST_F(ScenarioRunnerTest, AWalkToAVolumeEndsInsideIt) {
    ASSERT_TRUE(run("launch\n"));
    SceneManager::loadNow("Yard");
    // Made inactive first: the physics body takes its trigger flag when the collider is enabled.
    GameObject& mat = GameObject::create("mat");
    mat.SetActive(false);
    mat.transform().setPosition({4, 0.5f, -6});
    mat.AddComponent<BoxCollider>().isTrigger = true;
    GameObject& bowl = GameObject::create("bowl");
    bowl.SetActive(false);
    bowl.transform().setPosition({-4, 0.5f, -6});
    auto& sphere = bowl.AddComponent<SphereCollider>();
    sphere.radius = 0.3f;
    sphere.isTrigger = true;
    mat.SetActive(true);
    bowl.SetActive(true);
    struct Case {
        const char* volume;
        float edge;  // from the point nearestPointOn gives to the volume's surface
    };
    for (Case c : {Case{"mat", 0}, Case{"bowl", sphere.radius}}) {
        EXPECT_TRUE(run(std::string("walk ") + c.volume + " 20\n")) << out.str();
        Vec3 kitten = GameObject::Find("kitten")->transform().position();
        Vec3 toVolume = nearestPointOn(*GameObject::Find(c.volume), kitten) - kitten;
        // The kitten's radius plus `edge`, less the gap on the ground. For the bowl that is 0.3 +
        // 0.3 - gap, so its centre may be at most 0.51 m away; for the mat the nearest point may
        // be at most 0.21 m away.
        float overlap = 0.3f + c.edge - Vec3{toVolume.x, 0, toVolume.z}.length();
        EXPECT_GE(overlap, 0.09f) << c.volume;
    }
}

// The yard's camera stands still: the stove is in its view, a shed far to the right never is.
TEST_F(ScenarioRunnerTest, PointAndFaceNeedTheTargetOnTheScreen) {
    ASSERT_TRUE(run("launch\n"));
    SceneManager::loadNow("Yard");
    box("shed", {40, 0.5f, 6}, {1, 1, 1});
    EXPECT_TRUE(run("face stove\npoint stove\n")) << out.str();
    EXPECT_FALSE(run("point shed\n"));
    EXPECT_NE(out.str().find("shed is off the screen"), std::string::npos) << out.str();
    EXPECT_FALSE(run("face shed\n"));
    EXPECT_NE(out.str().find("expected shed in view within 3 s"), std::string::npos) << out.str();
}

TEST_F(ScenarioRunnerTest, DriveHoldsTheDrivingControlsUntilTheCarTouchesTheTarget) {
    ASSERT_TRUE(run("launch\n"));
    SceneManager::loadNow("CarPark");
    EXPECT_TRUE(run("drive bay 40\n")) << out.str();
    GameObject& car = *GameObject::Find("car");
    GameObject& bay = *GameObject::Find("bay");
    // Measures from body to body: first the bay's point nearest to the car, then the car's point
    // nearest to that. Measuring from the car's centre would add half its length.
    Vec3 onBay = nearestPointOn(bay, car.transform().position());
    Vec3 gap = onBay - nearestPointOn(car, onBay);
    EXPECT_LE(std::hypot(gap.x, gap.z), 0.5f) << "the car's body touches the bay";
    // A control still held after the command would keep the car moving in whatever the script does
    // next.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "the controls are let go";
}

TEST_F(ScenarioRunnerTest, DriveNeedsTheDrivingControlsOnTheScreen) {
    ASSERT_TRUE(run("launch\n"));
    SceneManager::loadNow("CarPark");
    // Only the canvas is switched off. The car and the bay are still there, so the refusal has to
    // come from the missing controls.
    GameObject::Find("drivingControls")->GetComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(run("drive bay\n"));
    EXPECT_NE(out.str().find("no car's driving controls are on the screen"), std::string::npos) << out.str();
}

TEST_F(ScenarioRunnerTest, ClockMovesTheDeviceClock) {
    Clock::setNow(*DateTime::parse("12/23/2026 10:00:00"));
    EXPECT_TRUE(run("clock +2h\nclock -30m\nclock +1d\n"));
    // From 10:00, two hours on is 12:00, half an hour back 11:30, and a day on the 24th.
    EXPECT_EQ(Clock::now().toText(), "12/24/2026 11:30:00");
    EXPECT_FALSE(run("clock +2y\n"));
    // The clock's shift is process-wide and would otherwise carry over into the tests that follow.
    Clock::resetOffset();
}

}  // namespace

// A shot's name is one plain file name, handed to the window's picture taker; without a window
// a walkthrough with shots still plays.
TEST_F(ScenarioRunnerTest, ShotHandsAPlainNameToThePictureTakerAndRefusesPaths) {
    EXPECT_TRUE(run("launch\nshot menu\n"));
    std::vector<std::string> taken;
    // The taker answers with the reason it failed, or with an empty text when the picture was
    // taken.
    runner->setShotTaker([&taken](const std::string& name) {
        taken.push_back(name);
        return name == "broken" ? std::string("cannot write broken.png") : std::string();
    });
    EXPECT_TRUE(run("shot menu-1.first_look\n"));
    for (const char* refused : {"shot ../outside", "shot /tmp/x", "shot .hidden", "shot a b", "shot broken"})
        EXPECT_FALSE(run(refused)) << refused;
    // The names with paths, a leading dot or a space never reach the taker. "broken" is a proper
    // name, so it does, and that shot fails by the taker's own answer.
    EXPECT_EQ(taken, (std::vector<std::string>{"menu-1.first_look", "broken"}));
    EXPECT_NE(out.str().find("cannot write broken.png"), std::string::npos);
}
