/*
 * Queues presses, steps the world, and compares what a component saw in each Update with the
 * expected frames. A queued press needs no matching release: it is down and held in one frame and
 * up in the next. Pointer presses are also offered to listeners, whose return value decides
 * whether the press counts as taken. The last test covers axis values and the lookup of key codes
 * by name.
 */
#include "platform/input/Input.h"

#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

struct Sampler : Component {
    WL_COMPONENT(Sampler)
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        if (Input::GetKeyDown(KeyCode::C)) s += "C-down ";
        if (Input::GetKey(KeyCode::C)) s += "C ";
        if (Input::GetKeyUp(KeyCode::C)) s += "C-up ";
        seen.push_back(s);
    }
};

using InputTest = WorldTest;

TEST_F(InputTest, APressIsDownForOneFrameAndUpInTheNext) {
    Sampler* s = nullptr;
    build([&] { s = &GameObject::create("s").AddComponent<Sampler>(); });
    Input::queuePointerPress({100, 200});
    Input::queueKeyPress(KeyCode::C);
    step(3);
    // The third entry is an empty string, since Update still runs in a frame without input.
    EXPECT_EQ(s->seen, (std::vector<std::string>{"down held C-down C ", "up C-up ", ""}));
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 200}));
}

TEST_F(InputTest, TwoQueuedPressesArriveInTwoFrames) {
    Sampler* s = nullptr;
    build([&] { s = &GameObject::create("s").AddComponent<Sampler>(); });
    std::vector<Vec2> heard;
    // The listener takes the second press only, as the UI takes a press on a control.
    int id = Input::addPointerPressListener([&](Vec2 p) {
        heard.push_back(p);
        return p.x == 2;
    });
    Input::queuePointerPress({1, 1});
    Input::queuePointerPress({2, 2});
    step();
    // The listener heard {1, 1} in this frame but returned false, so the press is not taken.
    EXPECT_FALSE(Input::pointerPressTaken());
    step();
    EXPECT_TRUE(Input::pointerPressTaken());
    step();
    // The taken flag lasts for its own frame only.
    EXPECT_FALSE(Input::pointerPressTaken());
    EXPECT_EQ(heard, (std::vector<Vec2>{{1, 1}, {2, 2}}));
    EXPECT_EQ(s->seen[1].substr(0, 4), "down");
    // The listener holds a reference to heard, so it must go before that local does.
    Input::removePointerPressListener(id);
}

TEST_F(InputTest, AxesHoldAndClampAndKeysHaveNames) {
    Input::setAxis("Horizontal", 3);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(keyCodeFromName("C"), KeyCode::C);
    EXPECT_EQ(keyCodeFromName("space"), KeyCode::Space);
    EXPECT_EQ(keyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(keyCodeFromName("nonsense"), std::nullopt);
}

}  // namespace
