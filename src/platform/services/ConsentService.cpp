/*
 * Simulates the consent service: update, load and show each record the call at once and queue an
 * answer after the response delay. The configured outcome is copied into that answer and decides
 * which step fails, while the answer functions move the shared status and form availability on
 * before calling the game back. The engine module dispatches the answers and replaces the whole
 * state, queue included, on reset.
 */
#include "platform/services/ConsentService.h"

#include <array>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/services/internal/SdkCallbackQueue.h"

namespace wl {
namespace {

constexpr float kDefaultResponseSeconds = 0.5f;

struct ConsentState {
    ConsentOutcome outcome = ConsentOutcome::NotRequired;
    float responseSeconds = kDefaultResponseSeconds;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;  // as the last answered update found it
    std::vector<ConsentRequestParameters> requests;
    int formLoads = 0;
    int formsShown = 0;
    bool formOnScreen = false;
    SdkCallbackQueue answers;
};

ConsentState& consent() {
    static ConsentState s;
    return s;
}

class ConsentModule final : public EngineModule {
public:
    ConsentModule() { Engine::addModule(*this); }
    void dispatchCallbacks() override { consent().answers.dispatch("consent service"); }
    void reset() override { consent() = ConsentState{}; }
};

ConsentModule module;

// Read in both directions, by outcomeNamed and nameOf. The size is spelled out, so a new outcome
// needs a row here and a larger count.
constexpr std::array<std::pair<ConsentOutcome, const char*>, 6> kOutcomeNames{{
    {ConsentOutcome::UpdateError, "update-error"},
    {ConsentOutcome::NoForm, "no-form"},
    {ConsentOutcome::NotRequired, "not-required"},
    {ConsentOutcome::Required, "required"},
    {ConsentOutcome::FormError, "form-error"},
    {ConsentOutcome::DismissError, "dismiss-error"},
}};

// FormError and DismissError count as offering a form because they fail only later, at the load or
// the dismissal.
bool offersForm(ConsentOutcome o) { return o != ConsentOutcome::UpdateError && o != ConsentOutcome::NoForm; }

ConsentStatus statusAfterUpdate(ConsentOutcome o) {
    switch (o) {
        case ConsentOutcome::UpdateError: return consent().status;
        case ConsentOutcome::NoForm:
        case ConsentOutcome::NotRequired: return ConsentStatus::NotRequired;
        case ConsentOutcome::Required:
        case ConsentOutcome::FormError:
        case ConsentOutcome::DismissError: return ConsentStatus::Required;
    }
    return consent().status;
}

void answerUpdate(ConsentOutcome outcome, const std::function<void(ConsentError)>& onUpdated) {
    ConsentState& s = consent();
    if (outcome == ConsentOutcome::UpdateError) {
        // A failed update withdraws a form that an earlier update had found, but leaves the
        // consent status as it was.
        s.formAvailable = false;
        onUpdated("consent information update failed");
        return;
    }
    // Both fields are written before the callback, so the game can ask for the form's availability
    // and the status from inside it.
    s.formAvailable = offersForm(outcome);
    s.status = statusAfterUpdate(outcome);
    onUpdated(std::nullopt);
}

// Goes by the outcome alone, not by formAvailable, so under Required a load succeeds even when no
// update came before it.
void answerLoad(ConsentOutcome outcome, const std::function<void(std::shared_ptr<ConsentForm>, ConsentError)>& onLoaded) {
    if (!offersForm(outcome)) {
        onLoaded(nullptr, "no consent form is available");
    } else if (outcome == ConsentOutcome::FormError) {
        onLoaded(nullptr, "consent form failed to load");
    } else {
        onLoaded(std::make_shared<ConsentForm>(), std::nullopt);
    }
}

// Only a Required status becomes Obtained. With NotRequired, for example, the form can be shown
// and dismissed and the status stays NotRequired.
void answerDismissal(ConsentOutcome outcome, const std::function<void(ConsentError)>& onDismissed) {
    ConsentState& s = consent();
    // Cleared on both paths and before the callback, so a failed dismissal takes the form off the
    // screen too.
    s.formOnScreen = false;
    if (outcome == ConsentOutcome::DismissError) {
        onDismissed("consent form dismissal failed");
        return;
    }
    // The user answered the form, so consent is settled.
    if (s.status == ConsentStatus::Required) s.status = ConsentStatus::Obtained;
    onDismissed(std::nullopt);
}

}  // namespace

void ConsentInformation::Update(const ConsentRequestParameters& request, std::function<void(ConsentError)> onUpdated) {
    ConsentState& s = consent();
    s.requests.push_back(request);
    // The outcome is fixed when the request is made. If it is Required now and is changed to
    // UpdateError before the answer arrives, this update still succeeds and only the next one
    // fails.
    s.answers.post(s.responseSeconds, [outcome = s.outcome, onUpdated = std::move(onUpdated)] {
        answerUpdate(outcome, onUpdated);
    });
}

bool ConsentInformation::IsConsentFormAvailable() { return consent().formAvailable; }
ConsentStatus ConsentInformation::GetConsentStatus() { return consent().status; }

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> onLoaded) {
    ConsentState& s = consent();
    ++s.formLoads;
    s.answers.post(s.responseSeconds, [outcome = s.outcome, onLoaded = std::move(onLoaded)] {
        answerLoad(outcome, onLoaded);
    });
}

// The count and the on-screen flag change at once, not with the answer. The queued answer does not
// refer to the form object, so the game may release the form before the dismissal arrives.
void ConsentForm::Show(std::function<void(ConsentError)> onDismissed) {
    ConsentState& s = consent();
    ++s.formsShown;
    s.formOnScreen = true;
    s.answers.post(s.responseSeconds, [outcome = s.outcome, onDismissed = std::move(onDismissed)] {
        answerDismissal(outcome, onDismissed);
    });
}

// The match is exact and case-sensitive: "no-form" gives NoForm, "No-Form" gives nothing.
std::optional<ConsentOutcome> ConsentSimulator::outcomeNamed(std::string_view name) {
    for (const auto& [outcome, outcomeName] : kOutcomeNames)
        if (name == outcomeName) return outcome;
    return std::nullopt;
}

const char* ConsentSimulator::nameOf(ConsentOutcome outcome) {
    for (const auto& [o, outcomeName] : kOutcomeNames)
        if (o == outcome) return outcomeName;
    return "";
}

void ConsentSimulator::setOutcome(ConsentOutcome outcome) { consent().outcome = outcome; }
ConsentOutcome ConsentSimulator::outcome() { return consent().outcome; }
// Read at each update, load or show, so it sets the delay of requests made from then on.
void ConsentSimulator::setResponseSeconds(float seconds) { consent().responseSeconds = seconds; }
const std::vector<ConsentRequestParameters>& ConsentSimulator::updateRequests() { return consent().requests; }
int ConsentSimulator::formLoads() { return consent().formLoads; }
int ConsentSimulator::formsShown() { return consent().formsShown; }
bool ConsentSimulator::formOnScreen() { return consent().formOnScreen; }

}  // namespace wl
