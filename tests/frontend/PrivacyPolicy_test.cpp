/*
 * Checks the privacy gate on its three ways out: accepting, having accepted on an earlier launch,
 * and leaving the app. The stored PrivacyPolicy value decides which view the first frame shows.
 */
#include "frontend/PrivacyPolicy.h"

#include "frontend/FrontendWorld.h"
#include "level/SavedKeys.h"
#include "platform/core/Application.h"
#include "platform/store/StoredSettings.h"

using namespace wl;

namespace {

class PrivacyTest : public test::FrontendWorld {
protected:
    // The loading view is a child of the canvas and both begin inactive, so the gate has to switch
    // on both. The step lets the gate read the stored policy, which must therefore be set before
    // this call.
    PrivacyPolicy& openGate() {
        PrivacyPolicy* gate = nullptr;
        build([&] {
            GameObject& canvas = panel("LoadingCanvas");
            GameObject& loading = panel("loadingView", false, &canvas);
            gate = &GameObject::create("privacyScreen").AddComponent<PrivacyPolicy>();
            gate->loadingobj = &loading;
            gate->LoadingCanvas = &canvas;
        });
        step();
        return *gate;
    }
};

TEST_F(PrivacyTest, AFirstLaunchKeepsTheGateUpUntilTheUserAccepts) {
    PrivacyPolicy& gate = openGate();
    EXPECT_TRUE(active("privacyScreen"));
    EXPECT_FALSE(active("loadingView"));
    gate.AcceptPolicy();
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::PrivacyPolicy), 1);
    EXPECT_FALSE(active("privacyScreen"));
    EXPECT_TRUE(active("loadingView"));
    EXPECT_TRUE(active("LoadingCanvas"));
}

TEST_F(PrivacyTest, AnAcceptedPolicyOpensTheLoadingViewAtOnce) {
    StoredSettings::SetInt(SavedKeys::PrivacyPolicy, 1);
    openGate();
    EXPECT_FALSE(active("privacyScreen"));
    EXPECT_TRUE(active("loadingView"));
    EXPECT_TRUE(active("LoadingCanvas"));
}

// Exit only requests the quit: the policy stays at 0 and the gate stays up.
TEST_F(PrivacyTest, LeavingClosesTheAppWithoutAccepting) {
    openGate().Exit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(StoredSettings::GetInt(SavedKeys::PrivacyPolicy), 0);
    EXPECT_TRUE(active("privacyScreen"));
}

}  // namespace
