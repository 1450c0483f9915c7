/*
 * Runs the consent exchange against a simulated service and checks what follows it: error and
 * status lines, the start of the adverts and the move from Splash to MainMenu. The fixture loads a
 * Splash scene that holds the consent component, and a scene listener records later loads. Tests
 * choose an outcome and start the exchange, then let time run so that the answers can arrive.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "ads/ManageConsent.h"
#include "platform/services/PrimaryAds.h"
#include "platform/core/Application.h"
#include "platform/services/ConsentService.h"
#include "platform/core/ProcessState.h"
#include "platform/core/SceneManager.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// With no advert components in these worlds, each start of the adverts leaves exactly these two
// lines; they count the starts.
const std::string kFacadeStart = "ManageConsent on \"consent\": Initialization: empty reference to MediationManager";
const std::string kFallbackStart =
    "ManageConsent on \"consent\": InitializeAds: empty reference to FallbackAdsManager";

class ManageConsentTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ConsentSimulator::setResponseSeconds(0);
        SceneManager::registerScene("Splash", [] { GameObject::create("consent").AddComponent<ManageConsent>(); });
        SceneManager::registerScene("MainMenu", [] { GameObject::create("menu"); });
        SceneManager::addSceneLoadedListener([this](const std::string& name) { loads.push_back(name); });
        SceneManager::loadNow("Splash");
        // The Splash load above was recorded too; dropping it leaves just the scenes opened after
        // the setup.
        loads.clear();
    }

    static ManageConsent& consent() { return *ManageConsent::instance; }

    int count(const std::string& errorLine) const {
        const std::vector<std::string> errors = errorLines();
        return static_cast<int>(std::count(errors.begin(), errors.end(), errorLine));
    }

    std::vector<std::string> loads;
};

// The rows show how far the exchange got: a form that fails to load leaves no status line and no
// form shown, while a failed dismissal has both. Even the failing outcomes go on to start the
// adverts and open the menu.
TEST_F(ManageConsentTest, EveryOutcomeStartsTheAdvertsOnceAndOpensTheMainMenu) {
    struct Row {
        ConsentOutcome outcome;
        std::vector<std::string> errors;  // before the two lines of the advert start
        std::vector<std::string> lines;
        int formsShown;
    };
    const std::vector<Row> rows = {
        {ConsentOutcome::UpdateError, {"Concent Error: 1 consent information update failed"}, {}, 0},
        {ConsentOutcome::NoForm, {"Concent Debug: Not Available"}, {}, 0},
        {ConsentOutcome::NotRequired, {"Concent Debug: Not Required"}, {"Concent Status: Not Required"}, 0},
        {ConsentOutcome::Required, {}, {"Concent Status: Required"}, 1},
        {ConsentOutcome::FormError, {"Concent Error: 2 consent form failed to load"}, {}, 0},
        {ConsentOutcome::DismissError, {"Concent Error: 3 consent form dismissal failed"}, {"Concent Status: Required"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ConsentSimulator::nameOf(row.outcome));
        // Runs the fixture's setup again so that the row starts in Splash with an empty load list;
        // otherwise the previous row's MainMenu entry would still be counted.
        SetUp();
        ConsentSimulator::setOutcome(row.outcome);
        consent().UpdateConsentInformation();
        runFor(1);
        std::vector<std::string> errors = row.errors;
        // The facade is asked to start before the fallback, and both come after the row's own
        // errors; the comparison fixes that order.
        errors.push_back(kFacadeStart);
        errors.push_back(kFallbackStart);
        EXPECT_EQ(errorLines(), errors);
        EXPECT_EQ(logLines(), row.lines);
        EXPECT_EQ(ConsentSimulator::formsShown(), row.formsShown);
        EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu"}));
        // The consent component lives on into the menu.
        EXPECT_NE(GameObject::Find("consent"), nullptr);
        EXPECT_NE(GameObject::Find("menu"), nullptr);
    }
}

TEST_F(ManageConsentTest, TheStartSceneIsLeftOnlyWhenTheExchangeEnds) {
    ConsentSimulator::setResponseSeconds(0.5f);
    ConsentSimulator::setOutcome(ConsentOutcome::Required);  // update, load, then the user's answer
    consent().UpdateConsentInformation();
    // The three answers take 0.5 seconds each, 1.5 in total. At 1.4 the form still waits for the
    // user, and 0.2 later, at 1.6, the exchange is over and the menu is open.
    runFor(1.4f);
    EXPECT_TRUE(ConsentSimulator::formOnScreen());
    EXPECT_EQ(SceneManager::activeSceneName(), "Splash");
    EXPECT_EQ(count(kFacadeStart), 0);
    runFor(0.2f);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_EQ(count(kFacadeStart), 1);
}

TEST_F(ManageConsentTest, TheUpdateCarriesTheRequestSettings) {
    consent().UpdateConsentInformation();
    ASSERT_EQ(ConsentSimulator::updateRequests().size(), 1u);
    const ConsentRequestParameters& request = ConsentSimulator::updateRequests()[0];
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);
    EXPECT_EQ(request.debugSettings.geography, DebugGeography::EEA);
    ASSERT_EQ(request.debugSettings.testDeviceHashedIds.size(), 4u);
    for (const std::string& id : request.debugSettings.testDeviceHashedIds) {
        EXPECT_EQ(id.size(), 32u) << id;
        EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }))
            << id;
    }
}

TEST_F(ManageConsentTest, TheMenuPathShowsTheFormAgainAndStaysInTheMenu) {
    // The start path has to run first, so that consent is already obtained and the menu is active.
    // Its log lines and its scene load are then cleared away.
    ConsentSimulator::setOutcome(ConsentOutcome::Required);
    consent().UpdateConsentInformation();
    runFor(1);
    ASSERT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Obtained);
    clearLog();
    loads.clear();

    struct Row {
        ConsentOutcome outcome;
        int formsShown;  // by the menu path
        std::vector<std::string> errors;
        std::vector<std::string> lines;
    };
    // No row has the advert start lines, so this path does not start the adverts again. A missing
    // form is reported here as an error with code 2, unlike the Not Available line of the start
    // path.
    const std::vector<Row> rows = {
        {ConsentOutcome::Required, 1, {}, {"Concent Status: Obtained"}},
        {ConsentOutcome::DismissError, 1, {"Concent Error: 3 consent form dismissal failed"}, {"Concent Status: Obtained"}},
        {ConsentOutcome::FormError, 0, {"Concent Error: 2 consent form failed to load"}, {}},
        {ConsentOutcome::NoForm, 0, {"Concent Error: 2 no consent form is available"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ConsentSimulator::nameOf(row.outcome));
        ConsentSimulator::setOutcome(row.outcome);
        // The simulator's count runs on across the rows, so a row is judged by the difference.
        const int shownBefore = ConsentSimulator::formsShown();
        consent().ShowConsentFormIfAccepted();
        runFor(0.5f);
        EXPECT_EQ(ConsentSimulator::formsShown() - shownBefore, row.formsShown);
        EXPECT_EQ(errorLines(), row.errors);
        EXPECT_EQ(logLines(), row.lines);
        EXPECT_TRUE(loads.empty());
        EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
        clearLog();
    }
}

TEST_F(ManageConsentTest, ALaterConsentComponentRemovesItself) {
    ManageConsent* first = &consent();
    // Replaces the plain menu from SetUp with one that brings its own consent component. The first
    // component survives the scene change, so the newcomer goes, together with its game object.
    SceneManager::registerScene("MainMenu", [] { GameObject::create("second consent").AddComponent<ManageConsent>(); });
    SceneManager::LoadScene("MainMenu");
    step(2);
    EXPECT_EQ(ManageConsent::instance.get(), first);
    EXPECT_EQ(GameObject::Find("second consent"), nullptr);
    EXPECT_NE(GameObject::Find("consent"), nullptr);
}

TEST_F(ManageConsentTest, AnAnswerForAGoneComponentIsAnErrorLineAndNothingElse) {
    ConsentSimulator::setResponseSeconds(0.5f);
    consent().UpdateConsentInformation();
    // The component is destroyed while the answer is still 0.5 seconds away. When it arrives, no
    // scene is loaded and no advert start line appears.
    Destroy(*GameObject::Find("consent"));
    runFor(1);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"engine: consent service: empty reference to ManageConsent"}));
    EXPECT_TRUE(loads.empty());
}

TEST_F(ManageConsentTest, GetMobileIDMakesThisDeviceTheOnlyTestDevice) {
    Application::setDeviceUniqueIdentifier("device-42");
    // These two ids must be gone afterwards: the method replaces the list of test devices and does
    // not append to it.
    PrimaryAds::SetRequestConfiguration({{"other-1", "other-2"}});
    consent().GetMobileID();
    EXPECT_EQ(PrimaryAds::GetRequestConfiguration().TestDeviceIds, (std::vector<std::string>{"device-42"}));
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Device Identifier: device-42"}));
    ProcessState::resetAll();
    EXPECT_TRUE(PrimaryAds::GetRequestConfiguration().TestDeviceIds.empty());
}

}  // namespace
