/*
 * Runs the consent flow of update, form load and form show against a simulator whose chosen
 * outcome decides how each step answers. Answers come through callbacks at a later step, so the
 * flow needs a step after each request before the next one can use its result. One test walks a
 * table of outcomes through the whole flow; the others look at single rules such as timing,
 * chained requests, failing handlers and reset. The simulator's outcome and the consent status are
 * process-wide, so they last from one exchange to the next unless reset.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ConsentService.h"
#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

// What the service answered to one full exchange: update, load, show.
struct Answers {
    // The two levels of optional differ in meaning: an empty outer value means the callback did
    // not run, while a present value holding an empty ConsentError means it ran and reported
    // success.
    std::optional<ConsentError> update;
    bool formAvailable = false;
    ConsentStatus statusAfterUpdate = ConsentStatus::Unknown;
    std::optional<ConsentError> load;
    std::shared_ptr<ConsentForm> form;
    std::optional<ConsentError> dismissal;
};

class ConsentServiceTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // With no response time each answer is ready at the next step, which lets the exchange use
        // one step per request; tests about timing set their own value.
        ConsentSimulator::setResponseSeconds(0);
    }

    // Plays one whole flow and returns what each callback received. The callbacks write into a
    // local by reference, so each must be answered by the step that follows its request. When the
    // load gives no form, the show is skipped and the dismissal stays empty.
    Answers exchange(ConsentOutcome outcome) {
        ConsentSimulator::setOutcome(outcome);
        Answers a;
        ConsentInformation::Update({}, [&](ConsentError e) {
            a.update = e;
            // Read inside the callback because the status can move on later: with the Required
            // outcome it is Required here and Obtained once the form is dismissed.
            a.formAvailable = ConsentInformation::IsConsentFormAvailable();
            a.statusAfterUpdate = ConsentInformation::GetConsentStatus();
        });
        step();
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> f, ConsentError e) {
            a.form = f;
            a.load = e;
        });
        step();
        if (a.form) {
            a.form->Show([&](ConsentError e) { a.dismissal = e; });
            step();
        }
        return a;
    }
};

TEST_F(ConsentServiceTest, EachOutcomeDecidesEveryStep) {
    struct Row {
        ConsentOutcome outcome;
        ConsentError update;
        bool formAvailable;
        ConsentStatus statusAfterUpdate;
        ConsentError load;
        std::optional<ConsentError> dismissal;  // nullopt: no form to show
        ConsentStatus statusAtEnd;
    };
    // The last column tells a completed form from a failed one. Required and DismissError both
    // reach a form with status Required, but a clean dismissal ends at Obtained while a failed one
    // leaves Required.
    const std::vector<Row> rows = {
        {ConsentOutcome::UpdateError, "consent information update failed", false, ConsentStatus::Unknown,
         "no consent form is available", std::nullopt, ConsentStatus::Unknown},
        {ConsentOutcome::NoForm, std::nullopt, false, ConsentStatus::NotRequired, "no consent form is available",
         std::nullopt, ConsentStatus::NotRequired},
        {ConsentOutcome::NotRequired, std::nullopt, true, ConsentStatus::NotRequired, std::nullopt,
         ConsentError{}, ConsentStatus::NotRequired},
        {ConsentOutcome::Required, std::nullopt, true, ConsentStatus::Required, std::nullopt, ConsentError{},
         ConsentStatus::Obtained},
        {ConsentOutcome::FormError, std::nullopt, true, ConsentStatus::Required, "consent form failed to load",
         std::nullopt, ConsentStatus::Required},
        {ConsentOutcome::DismissError, std::nullopt, true, ConsentStatus::Required, std::nullopt,
         "consent form dismissal failed", ConsentStatus::Required},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ConsentSimulator::nameOf(row.outcome));
        // Without the reset a status such as Obtained would carry over into the next row. The
        // response time is set after it because a reset also restores simulator settings.
        ProcessState::resetAll();
        ConsentSimulator::setResponseSeconds(0);
        const Answers a = exchange(row.outcome);
        // Stops the test if the callback did not run, since the next line dereferences the answer.
        ASSERT_TRUE(a.update.has_value());
        EXPECT_EQ(*a.update, row.update);
        EXPECT_EQ(a.formAvailable, row.formAvailable);
        EXPECT_EQ(a.statusAfterUpdate, row.statusAfterUpdate);
        ASSERT_TRUE(a.load.has_value());
        EXPECT_EQ(*a.load, row.load);
        // A form must come exactly when the load reports no error, so the two can never both be
        // present or both be missing.
        EXPECT_EQ(a.form != nullptr, !row.load.has_value());
        EXPECT_EQ(a.dismissal, row.dismissal);
        EXPECT_EQ(ConsentInformation::GetConsentStatus(), row.statusAtEnd);
        EXPECT_FALSE(ConsentSimulator::formOnScreen());
    }
}

TEST_F(ConsentServiceTest, OutcomesGoByTheNamesScriptsUse) {
    for (ConsentOutcome o : {ConsentOutcome::UpdateError, ConsentOutcome::NoForm, ConsentOutcome::NotRequired,
                             ConsentOutcome::Required, ConsentOutcome::FormError, ConsentOutcome::DismissError})
        EXPECT_EQ(ConsentSimulator::outcomeNamed(ConsentSimulator::nameOf(o)), o);
    // The round trip above would pass with any distinct names, so this pins one actual spelling.
    // The enumerator's own spelling and an empty name match nothing.
    EXPECT_EQ(ConsentSimulator::outcomeNamed("dismiss-error"), ConsentOutcome::DismissError);
    EXPECT_EQ(ConsentSimulator::outcomeNamed("Required"), std::nullopt);
    EXPECT_EQ(ConsentSimulator::outcomeNamed(""), std::nullopt);
}

TEST_F(ConsentServiceTest, AnswersComeAtTheCallbackStageAfterTheResponseTime) {
    ConsentSimulator::setResponseSeconds(0.5f);
    int answered = 0;
    ConsentInformation::Update({}, [&](ConsentError) { ++answered; });
    EXPECT_EQ(answered, 0);  // never inside the call
    // 0.45 s is short of the 0.5 s response time, and 0.1 s more makes 0.55 s. The extra second
    // after that shows the answer is not repeated.
    runFor(0.45f);
    EXPECT_EQ(answered, 0);
    runFor(0.1f);
    EXPECT_EQ(answered, 1);
    runFor(1);
    EXPECT_EQ(answered, 1);
}

// An answer posted while answers are being delivered waits for the next frame, so a chain of
// steps cannot run through in one stage.
TEST_F(ConsentServiceTest, AStepAskedFromAnAnswerIsAnsweredNextFrame) {
    bool loaded = false;
    ConsentInformation::Update({}, [&](ConsentError) {
        // The load is requested while the update's answer is being delivered, so the first step
        // must leave it waiting and the second must bring it.
        ConsentForm::Load([&](std::shared_ptr<ConsentForm>, ConsentError) { loaded = true; });
    });
    step();
    EXPECT_FALSE(loaded);
    step();
    EXPECT_TRUE(loaded);
}

TEST_F(ConsentServiceTest, TheFormIsOnScreenUntilDismissed) {
    ConsentSimulator::setOutcome(ConsentOutcome::Required);
    ConsentSimulator::setResponseSeconds(1);
    // Made directly instead of loaded, so the response time applies to the dismissal alone: still
    // up at 0.5 s, gone at 1.1 s.
    ConsentForm form;
    bool dismissed = false;
    form.Show([&](ConsentError) { dismissed = true; });
    EXPECT_TRUE(ConsentSimulator::formOnScreen());
    EXPECT_EQ(ConsentSimulator::formsShown(), 1);
    runFor(0.5f);
    EXPECT_TRUE(ConsentSimulator::formOnScreen());
    runFor(0.6f);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(ConsentSimulator::formOnScreen());
}

TEST_F(ConsentServiceTest, AFailingAnswerIsOneErrorLineAndTheOthersStillArrive) {
    bool second = false;
    // The exception must not escape from the step or stop the delivery; it becomes an error line,
    // and the handler queued behind it still runs.
    ConsentInformation::Update({}, [](ConsentError) { throw std::runtime_error("handler broke"); });
    ConsentInformation::Update({}, [&](ConsentError) { second = true; });
    step();
    EXPECT_TRUE(second);
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"engine: consent service: handler broke"}));
}

TEST_F(ConsentServiceTest, RecordsTheRequestsAndForgetsEverythingOnAProcessReset) {
    ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = true;
    request.debugSettings.geography = DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = {"0123456789ABCDEF0123456789ABCDEF"};
    ConsentSimulator::setOutcome(ConsentOutcome::Required);
    ConsentSimulator::setResponseSeconds(2);
    bool answered = false;
    ConsentInformation::Update(request, [&](ConsentError) { answered = true; });
    // Left pending beside the update, so the load is counted when it is asked for and not when it
    // is answered.
    ConsentForm::Load([](std::shared_ptr<ConsentForm>, ConsentError) {});
    ASSERT_EQ(ConsentSimulator::updateRequests().size(), 1u);
    const ConsentRequestParameters& sent = ConsentSimulator::updateRequests()[0];
    EXPECT_TRUE(sent.tagForUnderAgeOfConsent);
    EXPECT_EQ(sent.debugSettings.geography, DebugGeography::EEA);
    EXPECT_EQ(sent.debugSettings.testDeviceHashedIds, request.debugSettings.testDeviceHashedIds);
    EXPECT_EQ(ConsentSimulator::formLoads(), 1);

    ProcessState::resetAll();
    // Longer than the 2 s response time, so an update that outlived the reset would have answered
    // by now.
    runFor(3);
    EXPECT_FALSE(answered);
    EXPECT_EQ(ConsentSimulator::outcome(), ConsentOutcome::NotRequired);
    EXPECT_EQ(ConsentInformation::GetConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    EXPECT_TRUE(ConsentSimulator::updateRequests().empty());
    EXPECT_EQ(ConsentSimulator::formLoads(), 0);
}

}  // namespace
