/*
 * Keeps what the game asks of the application in one process-wide state that a process reset
 * rebuilds from its defaults. Quitting and the frame rate are only noted here for others to read.
 * OpenURL goes further and also calls the installed opener, which is stored apart from that state.
 */
#include "platform/core/Application.h"

#include "platform/core/ProcessState.h"

namespace wl {
namespace {

constexpr const char* kLaunchDeviceId = "whisker-device-0000";
constexpr int kPlatformFrameRate = -1;

struct ApplicationState {
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::string deviceId = kLaunchDeviceId;
    int targetFrameRate = kPlatformFrameRate;
};

ApplicationState& state() {
    static ApplicationState s;
    return s;
}

// Kept out of ApplicationState because the reset assigns a whole new state and would drop the
// opener with it.
std::function<void(const std::string&)>& urlOpener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

const ProcessField resetApplication([] { state() = ApplicationState{}; });

}  // namespace

void Application::Quit() { state().quitRequested = true; }
bool Application::quitRequested() { return state().quitRequested; }

void Application::OpenURL(const std::string& url) {
    // Recorded before the opener runs, so the request is listed even if the opener throws or none
    // is installed.
    state().openedUrls.push_back(url);
    if (urlOpener()) urlOpener()(url);
}

const std::vector<std::string>& Application::openedUrls() { return state().openedUrls; }
void Application::setUrlOpener(std::function<void(const std::string&)> opener) { urlOpener() = std::move(opener); }

const std::string& Application::deviceUniqueIdentifier() { return state().deviceId; }
void Application::setDeviceUniqueIdentifier(const std::string& id) { state().deviceId = id; }

int Application::targetFrameRate() { return state().targetFrameRate; }
void Application::setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }

}  // namespace wl
