#pragma once
// The user-consent service, simulated. The game updates the consent information with its
// request settings, asks whether a form is available, loads the form, shows it and reads the
// consent status. Every answer arrives later, at the SDK-callback stage of a frame; any step can
// fail with an error text. Tests and scripted play choose what the service does through
// ConsentSimulator below.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

enum class DebugGeography { Disabled, EEA, NotEEA };

// Applied by the service only on the listed test devices.
struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;  // 32 upper-case hexadecimal digits each
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

// An answer with no error carries no text.
using ConsentError = std::optional<std::string>;

namespace ConsentInformation {
void Update(const ConsentRequestParameters& request, std::function<void(ConsentError)> onUpdated);
bool IsConsentFormAvailable();
ConsentStatus GetConsentStatus();
}  // namespace ConsentInformation

class ConsentForm {
public:
    // Answers with the form, or with no form and an error.
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, ConsentError)> onLoaded);
    // Puts the form on screen; the user's dismissal (or a failure) answers later.
    void Show(std::function<void(ConsentError)> onDismissed);
};

// What the simulated service does, for tests and scripted play. Every setting returns to its
// default on a process reset, so set it after a relaunch, before the first frame.
enum class ConsentOutcome {
    UpdateError,   // the update fails ("1"); no form is available
    NoForm,        // the update succeeds, no form is available; status not required
    NotRequired,   // a form is available and loads; status not required
    Required,      // a form is available, loads and is required; dismissed without error -> obtained
    FormError,     // a form is available but fails to load ("2"); status required
    DismissError,  // like Required, but the dismissal fails ("3") and the status stays required
};

namespace ConsentSimulator {
// The names scripted play uses: "update-error", "no-form", "not-required", "required",
// "form-error", "dismiss-error".
std::optional<ConsentOutcome> outcomeNamed(std::string_view name);
const char* nameOf(ConsentOutcome outcome);

void setOutcome(ConsentOutcome outcome);  // default NotRequired
ConsentOutcome outcome();
// Real seconds each answer takes (update, form load, the user's dismissal); default 0.5.
void setResponseSeconds(float seconds);

// What the game did, for tests.
const std::vector<ConsentRequestParameters>& updateRequests();
int formLoads();
int formsShown();
bool formOnScreen();
}  // namespace ConsentSimulator

}  // namespace wl
