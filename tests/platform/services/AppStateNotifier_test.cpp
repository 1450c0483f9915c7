/*
 * Checks how foreground and background changes reach subscribers. The state itself changes inside
 * the call, while subscribers hear of it at the next step, so tests step before reading the
 * recorded names. A process reset returns the state to foreground and drops the subscribers.
 */
#include <string>
#include <vector>

#include "platform/services/AppStateNotifier.h"
#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class AppStateNotifierTest : public WorldTest {
protected:
    int listen() {
        return AppStateNotifier::subscribe([this](AppState s) { heard.push_back(nameOf(s)); });
    }
    std::vector<std::string> heard;
};

TEST_F(AppStateNotifierTest, ChangesReachSubscribersAtTheCallbackStage) {
    listen();
    EXPECT_EQ(AppStateNotifier::state(), AppState::Foreground);
    AppStateNotifier::background();
    EXPECT_EQ(AppStateNotifier::state(), AppState::Background);
    EXPECT_TRUE(heard.empty());
    step();
    AppStateNotifier::foreground();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Background", "Foreground"}));
}

TEST_F(AppStateNotifierTest, OnlyChangesAreReported) {
    listen();
    AppStateNotifier::foreground();  // the app starts in the foreground
    step();
    // Two calls before one step still give a single entry, because the second does not change the
    // state.
    AppStateNotifier::background();
    AppStateNotifier::background();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"Background"}));
}

TEST_F(AppStateNotifierTest, UnsubscribedAndResetSubscribersHearNothing) {
    const int id = listen();
    AppStateNotifier::unsubscribe(id);
    AppStateNotifier::background();
    step();
    EXPECT_TRUE(heard.empty());

    // The first subscriber is already gone, so this fresh one is what the reset has to remove.
    listen();
    ProcessState::resetAll();
    EXPECT_EQ(AppStateNotifier::state(), AppState::Foreground);
    AppStateNotifier::background();
    step();
    EXPECT_TRUE(heard.empty());
}

// A stale id from before a reset must not remove a subscriber of the new process.
TEST_F(AppStateNotifierTest, IdsAreNotReusedAfterAReset) {
    const int old = listen();
    ProcessState::resetAll();
    listen();
    AppStateNotifier::unsubscribe(old);
    AppStateNotifier::background();
    step();
    // If the new subscriber had been given the old id, the unsubscribe would have removed it and
    // this list would be empty.
    EXPECT_EQ(heard, (std::vector<std::string>{"Background"}));
}

}  // namespace
