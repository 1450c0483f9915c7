/*
 * Checks how coroutines wait, resume, fail and end with their owner, and how methods are called by
 * name after a delay. The Timed component supplies one routine for each kind of wait; they append
 * to a shared event list that tests compare after stepping frames or running for a length of time.
 * A routine belongs to the component that started it: deactivating or destroying the object ends
 * it, while disabling the component does not.
 */
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::kFrame;
using wl::test::WorldTest;

namespace {

std::vector<std::string> events;

// Counts destructions, to show that the frame of an ended routine is freed.
struct Local {
    int* destroyed;
    ~Local() { ++*destroyed; }
};

class Timed : public Component {
    WL_COMPONENT(Timed)
public:
    int destroyedLocals = 0;
    // Points at the component's own counter by default. A test that destroys the component must
    // redirect it first, since the counter dies with its owner.
    int* destroyedLocalsOut = &destroyedLocals;
    bool flag = false;

    Routine gameSeconds(float s) {
        co_await Seconds(s);
        // Cuts the text to two decimals without rounding: 0.016667 becomes "0.01".
        events.push_back("game " + std::to_string(Time::time()).substr(0, 4));
    }
    Routine realSeconds(float s) {
        co_await RealSeconds(s);
        events.push_back("real");
    }
    Routine frames() {
        events.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        events.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine untilFlag() {
        // The condition reads the member each time it is asked, so setting flag from outside ends
        // the wait.
        co_await Until([this] { return flag; });
        events.push_back("flag");
    }
    Routine holdsLocal() {
        // Lives in the coroutine's frame, so its destructor runs when a suspended routine is
        // discarded, even though the last line is never reached.
        Local local{destroyedLocalsOut};
        co_await Seconds(100);
        events.push_back("never");
    }
    Routine fails() {
        co_await NextFrame();
        throw IndexOutOfRange(3, 2);
    }
    // The name is taken by value because it is read after a suspension, when a reference to the
    // caller's temporary string would be dangling.
    Routine press(std::string name) {
        co_await Seconds(1);
        events.push_back(name);
    }
    Routine waitsThen(std::string name, float seconds) {
        // A negative time selects the plain next-frame wait, so that one routine can be started
        // with either kind.
        if (seconds < 0)
            co_await NextFrame();
        else
            co_await Seconds(seconds);
        events.push_back(name);
    }
    void Ping() { events.push_back("ping " + std::to_string(Time::time()).substr(0, 4)); }
    // Not a coroutine itself: it hands back the routine from press, which the caller must start.
    Routine Later() { return press("later"); }
    template <class M>
    static void methods(M& m) {
        METHOD(Ping);
        METHOD(Later);
    }
};
WL_REGISTER_COMPONENT(Timed);

class RoutinesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        events.clear();
        build([&] { timed = &GameObject::create("timer").AddComponent<Timed>(); });
    }
    Timed* timed = nullptr;
};

TEST_F(RoutinesTest, GameSecondsFollowScaledTime) {
    timed->StartCoroutine(timed->gameSeconds(0.5f));
    // At 60 frames a second, 29 frames make about 0.483 s, just short of the wait; the thirtieth
    // reaches 0.5 s.
    step(29);
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"game 0.50"}));
}

TEST_F(RoutinesTest, TimeScaleZeroStopsGameWaitsButNotRealOnes) {
    Time::setTimeScale(0);
    timed->StartCoroutine(timed->gameSeconds(0.1f));
    timed->StartCoroutine(timed->realSeconds(0.1f));
    runFor(1);
    // A real second has passed, but scaled time has stood at zero, so the game wait has not moved.
    EXPECT_EQ(events, (std::vector<std::string>{"real"}));
    EXPECT_EQ(Time::time(), 0.0);
    Time::setTimeScale(1);
    runFor(0.11f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(RoutinesTest, NextFrameResumesOneFrameLater) {
    step();
    timed->StartCoroutine(timed->frames());
    step();
    // The first part runs at once inside StartCoroutine, still in frame 1; the rest runs in frame
    // 2.
    EXPECT_EQ(events, (std::vector<std::string>{"frame 1", "frame 2"}));
}

// Routines due in one frame resume in the order they were started, whatever they waited for.
TEST_F(RoutinesTest, RoutinesDueTogetherResumeInTheOrderTheyStarted) {
    timed->flag = true;
    // One sixtieth of a second is a single frame, so all three waits fall due in the same step.
    timed->StartCoroutine(timed->waitsThen("first, a second", 1.0f / 60));
    timed->StartCoroutine(timed->waitsThen("second, next frame", -1));
    timed->StartCoroutine(timed->waitsThen("third, no time at all", 0));
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"first, a second", "second, next frame", "third, no time at all"}));
}

TEST_F(RoutinesTest, AWaitBegunInAFrameNeverEndsInThatFrame) {
    timed->StartCoroutine(timed->waitsThen("zero seconds", 0));
    timed->StartCoroutine(timed->gameSeconds(-1));
    EXPECT_TRUE(events.empty());
    step();
    // Neither a zero nor a negative wait resumes at once; both last until the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"zero seconds", "game 0.01"}));
}

TEST_F(RoutinesTest, AStoppedRoutinesIdStopsNothingElse) {
    RoutineId first = timed->StartCoroutine(timed->press("first"));
    timed->StopCoroutine(first);
    timed->StartCoroutine(timed->press("second"));  // may take the first one's place
    // The old id must not match the second routine, even if that one reuses the same slot.
    timed->StopCoroutine(first);
    runFor(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
}

TEST_F(RoutinesTest, UntilWaitsForItsCondition) {
    timed->StartCoroutine(timed->untilFlag());
    step(5);
    EXPECT_TRUE(events.empty());
    timed->flag = true;
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutinesTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesAndFreesThem) {
    timed->StartCoroutine(timed->holdsLocal());
    timed->gameObject().SetActive(false);
    // No frame is stepped in between: deactivation frees the suspended routine immediately.
    EXPECT_EQ(timed->destroyedLocals, 1);
    timed->gameObject().SetActive(true);
    // Longer than the 100 s wait, so a routine that had survived or come back would have written
    // its event.
    runFor(101);
    EXPECT_TRUE(events.empty());

    int destroyedLocals = 0;
    timed->destroyedLocalsOut = &destroyedLocals;
    timed->StartCoroutine(timed->holdsLocal());
    Destroy(timed->gameObject());
    step();
    EXPECT_EQ(destroyedLocals, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(RoutinesTest, DisablingTheComponentKeepsItsRoutines) {
    timed->StartCoroutine(timed->gameSeconds(0.1f));
    timed->setEnabled(false);
    runFor(0.2f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(RoutinesTest, StopCoroutineEndsOnlyThatRoutine) {
    RoutineId first = timed->StartCoroutine(timed->press("first"));
    timed->StartCoroutine(timed->press("second"));
    timed->StopCoroutine(first);
    runFor(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"second"}));
}

TEST_F(RoutinesTest, LaterPressesNeverCancelEarlierRoutines) {
    timed->StartCoroutine(timed->press("a"));
    runFor(0.5f);
    timed->StartCoroutine(timed->press("b"));
    // The first routine is due at 1 s and the second at 1.5 s; this brings the total to 1.6 s.
    runFor(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutinesTest, AThrowingRoutineIsLoggedAndEnds) {
    timed->StartCoroutine(timed->fails());
    step(3);
    // Three frames give one line, so the failed routine is not resumed after its exception.
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0], "Timed on \"timer\": routine: index 3 is outside a list of 2");
}

TEST_F(RoutinesTest, RoutineOnAnInactiveObjectDoesNotStart) {
    timed->gameObject().SetActive(false);
    // The returned id tests false when nothing was started.
    EXPECT_FALSE(timed->StartCoroutine(timed->press("x")));
    EXPECT_TRUE(loggedError("cannot start"));
}

TEST_F(RoutinesTest, InvokeCallsAMethodByNameAfterItsDelay) {
    timed->Invoke("Ping", 0.5f);
    EXPECT_TRUE(timed->IsInvoking("Ping"));
    runFor(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"ping 0.50"}));
    EXPECT_FALSE(timed->IsInvoking("Ping"));
}

TEST_F(RoutinesTest, AButtonBoundToARoutineStartsItOnTheComponent) {
    const MethodInfo* later = ComponentRegistry::find("Timed")->method("Later");
    ASSERT_TRUE(later);
    later->call(*timed, {});
    // Each call starts a separate routine, so both events arrive once the 1 s wait is over,
    // between the checks at 0.9 s and 1.1 s.
    later->call(*timed, {});
    runFor(0.9f);
    EXPECT_TRUE(events.empty());
    runFor(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"later", "later"}));
}

TEST_F(RoutinesTest, InvokeOfAnUnknownMethodIsAnError) {
    timed->Invoke("NoSuchMethod", 0.1f);
    EXPECT_TRUE(loggedError("no method \"NoSuchMethod\""));
}

TEST_F(RoutinesTest, CancelInvokeStopsThePendingCall) {
    timed->InvokeRepeating("Ping", 0.1f, 0.1f);
    runFor(0.35f);
    timed->CancelInvoke("Ping");
    runFor(1);
    // Calls fall at 0.1, 0.2 and 0.3 s; the second after the cancellation adds none.
    EXPECT_EQ(events.size(), 3u);
}

}  // namespace
