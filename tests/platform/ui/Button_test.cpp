/*
 * Checks when a button may be pressed and what a press then runs. Each test builds a small scene
 * inside build(), presses through the button or the pointer, and compares the outcome with the
 * lists of visible and pressable buttons, the logged errors and the calls recorded by a test
 * component. Bindings run in the order they were added and listeners after them, and one that
 * fails must not stop the rest. validateBindings looks at the same bindings without running them.
 * The recorded calls sit in one global list, which the binding tests clear before they start.
 */
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIWorld.h"

using namespace wl;
using wl::test::UIWorld;

namespace {

// Shared by all receivers and listeners, so it shows the order of calls across them.
std::vector<std::string> calls;

// Records what button bindings call on it; `Set` has one overload per argument kind.
struct Receiver : Component {
    WL_COMPONENT(Receiver)
    int received = 0;
    // Left empty on purpose, so that Fail() throws on using it and gives the tests a binding that
    // is well formed but fails when it runs.
    Ref<Transform> missing;

    void Set() { note("none"); }
    void Set(int v) { note("int " + std::to_string(v)); }
    void Set(float v) {
        // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream text;
        text << "float " << v;
        note(text.str());
    }
    void Set(bool v) { note(v ? "bool true" : "bool false"); }
    void Set(std::string v) { note("string " + v); }
    void Set(GameObject* v) { note("object " + (v ? v->name() : std::string("null"))); }
    void Fail() { missing->setPosition({}); }
    void note(const std::string& what) {
        // Counts per component, while calls mixes all of them; the copied panel test needs the
        // count to tell the copy's receiver from the original's.
        ++received;
        calls.push_back(what);
    }

    template <class... A>
    using Overload = void (Receiver::*)(A...);
    template <class M>
    static void methods(M& m) {
        // Set alone would be ambiguous, so Overload picks one signature for each line. All six
        // share one name, which leaves the argument kind of a binding to choose between them.
        m("Set", Overload<>(&Receiver::Set));
        m("Set", Overload<int>(&Receiver::Set));
        m("Set", Overload<float>(&Receiver::Set));
        m("Set", Overload<bool>(&Receiver::Set));
        m("Set", Overload<std::string>(&Receiver::Set));
        m("Set", Overload<GameObject*>(&Receiver::Set));
        METHOD(Fail);
    }
};
WL_REGISTER_COMPONENT(Receiver);

std::vector<std::string> names(const std::vector<Button*>& buttons) {
    std::vector<std::string> out;
    for (const Button* b : buttons) out.push_back(b->name());
    return out;
}

std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const Text* t : UI::visibleTexts()) out.push_back(t->text);
    return out;
}

// ---- when a button can be pressed ----

// menu (Canvas) / panel / play (Button at 640,360)
struct PressWorld {
    GameObject* menu;
    GameObject* panel;
    Button* play;
};

struct PressCase {
    const char* name;
    std::function<void(PressWorld&)> change;
    bool pressed;
    bool visible;
    bool catchesPointer;  // the press does not reach the world
};

class ButtonPressRules : public UIWorld, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressRules, PressRunsOnlyWhenShownEnabledAndInteractable) {
    const PressCase& c = GetParam();
    PressWorld w{};
    int clicks = 0;
    build([&] {
        w.menu = &canvas("menu");
        w.panel = &GameObject::create("panel", w.menu);
        w.play = &button("play", *w.panel);
    });
    // Added before the change is made, so the listener is in place in each case and zero clicks
    // means the press was refused.
    w.play->AddListener([&] { ++clicks; });
    c.change(w);

    EXPECT_EQ(w.play->canBePressed(), c.pressed);
    EXPECT_EQ(w.play->press(), c.pressed);
    EXPECT_EQ(UI::pointerPress({640, 360}), c.catchesPointer);
    // Two clicks, one from press() and one from the pointer press at the button's own position, so
    // both ways must follow the same rule.
    EXPECT_EQ(clicks, c.pressed ? 2 : 0);
    EXPECT_EQ(names(UI::pressableButtons()), c.pressed ? std::vector<std::string>{"play"} : std::vector<std::string>{});
    EXPECT_EQ(names(UI::visibleButtons()), c.visible ? std::vector<std::string>{"play"} : std::vector<std::string>{});
}

// The three flags are pressed, visible and catchesPointer. They differ in one row,
// NotInteractable: the button is still shown and still catches the pointer, but runs nothing. In
// the last row the outer canvas stays enabled and the disabled one added to the panel decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPressRules,
    ::testing::Values(
        PressCase{"EverythingInPlace", [](PressWorld&) {}, true, true, true},
        PressCase{"ParentInactive", [](PressWorld& w) { w.panel->SetActive(false); }, false, false, false},
        PressCase{"CanvasDisabled", [](PressWorld& w) { w.menu->GetComponent<Canvas>()->setEnabled(false); },
                  false, false, false},
        PressCase{"CanvasObjectInactive", [](PressWorld& w) { w.menu->SetActive(false); }, false, false, false},
        PressCase{"NotInteractable", [](PressWorld& w) { w.play->interactable = false; }, false, true, true},
        PressCase{"ButtonDisabled", [](PressWorld& w) { w.play->setEnabled(false); }, false, false, false},
        PressCase{"NoCanvasAbove", [](PressWorld& w) { w.panel->transform().SetParent(nullptr); }, false, false,
                  false},
        PressCase{"NearestCanvasDisabled",
                  [](PressWorld& w) { w.panel->AddComponent<Canvas>().setEnabled(false); }, false, false, false}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

// ---- bindings ----

class ButtonTest : public UIWorld {
protected:
    void SetUp() override {
        UIWorld::SetUp();
        calls.clear();
    }
};

TEST_F(ButtonTest, SetActiveBindingsOpenAndClosePanels) {
    GameObject* window = nullptr;
    build([&] {
        GameObject& menu = canvas("menu");
        Button& open = button("pauseButton", menu);
        window = &GameObject::create("pauseWindow", &menu);
        placed("title", *window, {640, 500}).AddComponent<Text>().text = "Paused";
        Button& close = button("closeButton", *window);
        placed("score", menu, {100, 700}).AddComponent<Text>().text = "Score 10";
        open.onClick = {ButtonBinding::activation(*window, true)};
        close.onClick = {ButtonBinding::activation(*window, false)};
        // Closed only after its contents and bindings are set up, so the first checks see the open
        // button alone and no "Paused" text.
        window->SetActive(false);
    });
    EXPECT_EQ(names(UI::pressableButtons()), (std::vector<std::string>{"pauseButton"}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"Score 10"}));

    EXPECT_TRUE(GameObject::Find("pauseButton")->GetComponent<Button>()->press());
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(names(UI::pressableButtons()), (std::vector<std::string>{"pauseButton", "closeButton"}));
    // The lists follow the order of creation under the menu: the window was made before the score,
    // so its title comes first.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Paused", "Score 10"}));

    EXPECT_TRUE(GameObject::Find("closeButton")->GetComponent<Button>()->press());
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(names(UI::pressableButtons()), (std::vector<std::string>{"pauseButton"}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ButtonTest, MethodBindingsCallTheOverloadOfTheirArgumentKind) {
    // Holds the argument kind, a function that fills in the argument, the call the receiver should
    // record and the text describe() should give.
    struct Row {
        std::string argument;
        std::function<void(ButtonBinding&)> fill;
        std::string call;
        std::string description;
    };
    Button* start = nullptr;
    GameObject* crate = nullptr;
    GameObject* keeper = nullptr;
    build([&] {
        GameObject& menu = canvas("menu");
        start = &button("start", menu);
        keeper = &GameObject::create("keeper");
        keeper->AddComponent<Receiver>();
        crate = &GameObject::create("crate");
    });
    const std::vector<Row> rows = {
        {"none", [](ButtonBinding&) {}, "none", "Receiver.Set"},
        {"int", [](ButtonBinding& b) { b.intArgument = 3; }, "int 3", "Receiver.Set(3)"},
        {"float", [](ButtonBinding& b) { b.floatArgument = 0.5f; }, "float 0.5", "Receiver.Set(0.5)"},
        {"bool", [](ButtonBinding& b) { b.boolArgument = true; }, "bool true", "Receiver.Set(true)"},
        {"string", [](ButtonBinding& b) { b.stringArgument = "fish"; }, "string fish", "Receiver.Set(\"fish\")"},
        {"object", [&](ButtonBinding& b) { b.objectArgument = crate; }, "object crate", "Receiver.Set(crate)"},
        {"object", [](ButtonBinding&) {}, "object null", "Receiver.Set(none)"},
    };
    std::vector<std::string> expected;
    // All rows go onto one button, so a single press runs seven bindings. Two rows share the kind
    // "object": one passes the crate, the other leaves the argument empty, which arrives as a null
    // pointer and is described as none.
    for (const Row& row : rows) {
        ButtonBinding b = call(keeper, "Receiver", "Set", row.argument);
        row.fill(b);
        EXPECT_EQ(b.describe(), row.description);
        start->onClick.push_back(b);
        expected.push_back(row.call);
    }
    start->AddListener([] { calls.push_back("listener"); });
    expected.push_back("listener");

    EXPECT_TRUE(start->press());
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(errorLines().empty());
    std::vector<std::string> problems;
    validateBindings(*start, problems);
    EXPECT_TRUE(problems.empty());
}

TEST_F(ButtonTest, EachBadBindingIsOneErrorAndTheOthersStillRun) {
    struct Row {
        ButtonBinding binding;
        std::string error;  // after `Button on "start": onClick `
        // False for the last row alone: Receiver.Fail exists and takes no argument, so its empty
        // reference shows only when it runs.
        bool foundByCheck;
    };
    Button* start = nullptr;
    GameObject* keeper = nullptr;
    GameObject* crate = nullptr;
    build([&] {
        start = &button("start", canvas("menu"));
        keeper = &GameObject::create("keeper");
        keeper->AddComponent<Receiver>();
        crate = &GameObject::create("crate");
    });
    // Except in the last row, the fault can be found without calling anything. The texts include
    // the argument's default where the kind is known, so an int binding left unfilled reads
    // Fail(0).
    const std::vector<Row> rows = {
        {call(keeper, "Receiver", "Jump"), "Receiver.Jump: Receiver has no method \"Jump\" (argument: none)", true},
        {call(keeper, "Receiver", "Fail", "int"), "Receiver.Fail(0): Receiver has no method \"Fail\" (argument: int)",
         true},
        {call(keeper, "Nobody", "Set"), "Nobody.Set: unknown component type \"Nobody\"", true},
        {call(keeper, "Receiver", "Set", "double"), "Receiver.Set: unknown argument kind \"double\"", true},
        {call(nullptr, "Receiver", "Set"), "Receiver.Set: no target object", true},
        {call(crate, "Receiver", "Set"), "Receiver.Set: \"crate\" has no Receiver", true},
        {call(crate, "", "SetActive", "int"), "SetActive(crate, false): SetActive takes a bool argument", true},
        {call(keeper, "", "Hide"), ".Hide: no component type for method \"Hide\"", true},
        {call(keeper, "Receiver", "Fail"), "Receiver.Fail: empty reference to Transform", false},
    };
    // Good bindings stand before and after the bad ones; "int 1" and "int 2" in the calls show
    // that the press got past all of them.
    ButtonBinding first = call(keeper, "Receiver", "Set", "int");
    first.intArgument = 1;
    ButtonBinding last = first;
    last.intArgument = 2;
    start->onClick.push_back(first);
    std::vector<std::string> expectedErrors, expectedProblems;
    for (const Row& row : rows) {
        start->onClick.push_back(row.binding);
        std::string line = "Button on \"start\": onClick " + row.error;
        expectedErrors.push_back(line);
        if (row.foundByCheck) expectedProblems.push_back(line);
    }
    start->onClick.push_back(last);
    start->AddListener([] { calls.push_back("listener"); });

    // The press counts as done although nine bindings fail. It logs nine errors in binding order,
    // while the check below finds eight of them.
    EXPECT_TRUE(start->press());
    EXPECT_EQ(calls, (std::vector<std::string>{"int 1", "int 2", "listener"}));
    EXPECT_EQ(errorLines(), expectedErrors);
    std::vector<std::string> problems;
    validateBindings(*start, problems);
    EXPECT_EQ(problems, expectedProblems);
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndTheNextStillRuns) {
    Button* start = nullptr;
    build([&] { start = &button("start", canvas("menu")); });
    start->AddListener([] { throw EmptyReference("GameObject"); });
    start->AddListener([] { calls.push_back("second"); });
    EXPECT_TRUE(start->press());
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    // The message names the listener instead of a method, and the exception went no further than
    // the listener that threw it.
    EXPECT_EQ(errorLines(),
              (std::vector<std::string>{"Button on \"start\": onClick listener: empty reference to GameObject"}));
}

TEST_F(ButtonTest, ABindingThatClosesItsOwnPanelStillRunsTheRest) {
    Button* close = nullptr;
    GameObject* keeper = nullptr;
    build([&] {
        GameObject& window = GameObject::create("shopWindow", &canvas("menu"));
        close = &button("closeButton", window);
        keeper = &GameObject::create("keeper");
        keeper->AddComponent<Receiver>();
        // The first binding hides the panel this button is on. The second must still run, although
        // the button can no longer be pressed by then.
        close->onClick = {ButtonBinding::activation(window, false), call(keeper, "Receiver", "Set")};
    });
    EXPECT_TRUE(close->press());
    EXPECT_EQ(calls, (std::vector<std::string>{"none"}));
    EXPECT_FALSE(close->canBePressed());
}

TEST_F(ButtonTest, InstantiatedPanelKeepsItsBindingsInsideTheCopy) {
    GameObject* menu = nullptr;
    GameObject* window = nullptr;
    Receiver* keeper = nullptr;
    build([&] {
        menu = &canvas("menu");
        keeper = &GameObject::create("keeper").AddComponent<Receiver>();
        window = &GameObject::create("shopWindow", menu);
        Receiver& counter = GameObject::create("counter", window).AddComponent<Receiver>();
        Button& close = button("closeButton", *window);
        // Both its target and its argument lie inside the window, so both have to move to the
        // copy. The keeper in the third binding lies outside and has to stay the same object.
        ButtonBinding count = call(&counter.gameObject(), "Receiver", "Set", "object");
        count.objectArgument = window;
        close.onClick = {ButtonBinding::activation(*window, false), count, call(&keeper->gameObject(), "Receiver", "Set")};
        close.AddListener([] { calls.push_back("original's listener"); });
    });
    GameObject& copy = Instantiate(*window, &menu->transform());
    // Searched from the copy's own transform, because the original still has children with the
    // same names.
    auto* copiedClose = copy.transform().Find("closeButton")->gameObject().GetComponent<Button>();
    auto* copiedCounter = copy.transform().Find("counter")->gameObject().GetComponent<Receiver>();
    ASSERT_NE(copiedClose, nullptr);
    ASSERT_EQ(copiedClose->onClick.size(), 3u);
    // Compared by address, since the copy keeps the name "shopWindow" and the recorded call could
    // not tell the two apart.
    EXPECT_EQ(copiedClose->onClick[0].target.get(), &copy);
    EXPECT_EQ(copiedClose->onClick[1].objectArgument.get(), &copy);

    EXPECT_TRUE(copiedClose->press());
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(copiedCounter->received, 1);
    // The original's counter stays at 0, so the copied binding did not reach back to it, while the
    // shared keeper got its call.
    EXPECT_EQ(window->transform().Find("counter")->gameObject().GetComponent<Receiver>()->received, 0);
    EXPECT_EQ(keeper->received, 1);
    // Code listeners stay with the original, whose code added them.
    EXPECT_EQ(calls, (std::vector<std::string>{"object shopWindow", "none"}));
}

}  // namespace
