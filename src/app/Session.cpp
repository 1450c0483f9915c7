/*
 * Configures process-wide services from one set of options, then plays the game in fixed steps.
 * The constructor directs the log, opens the settings store and points scene and asset loading at
 * the content folder. After that, launch() loads the start scene and each frame() advances the
 * clock and then the engine until the game asks to quit. The store, log and clock are static, so
 * two sessions alive together would overwrite each other's setup.
 */
#include "app/Session.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/store/DataDir.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoredSettings.h"

namespace wl::app {

Session::Session(SessionOptions options) : options_(std::move(options)) {
    LogSinks::setConsole(options_.consoleLog);
    LogSinks::setCapture(true);
    // A log file that cannot be opened is reported and the session carries on without it.
    if (!options_.logFile.empty() && !LogSinks::openFile(options_.logFile))
        Debug::LogError("cannot open the log file " + options_.logFile);
    if (options_.dataDir == ":memory:")
        StoredSettings::use(SettingsStore::openMemory());
    else
        StoredSettings::use(SettingsStore::openFile(
            settingsFileIn(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir)));
    SceneManager::setSceneDirectory(options_.contentDir + "/scenes");
    AssetDatabase::load(options_.contentDir + "/assets.json");
    if (options_.seed) Random::setLaunchSeed(*options_.seed);
    // The device's clock runs with the session's frames, so waiting a minute in play or in a
    // walkthrough is a minute on the clock too.
    Clock::setNow(Clock::now());
}

Session::~Session() {
    ProcessState::resetAll();
    HttpClient::setSettling(false);
    LogSinks::openFile("");
    Clock::resetOffset();
}

std::string Session::storePath() const { return StoredSettings::store().path(); }

bool Session::keepsProgress() const { return unsavedReason().empty(); }

std::string Session::unsavedReason() const {
    // A store asked for as ":memory:" loses nothing the caller expected to keep, so it gives no
    // reason.
    return options_.dataDir == ":memory:" ? "" : StoredSettings::store().unsavedReason();
}

std::string Session::unsavedReasonToTell() {
    std::string reason = unsavedReason();
    if (toldUnsaved_ || reason.empty()) return "";
    toldUnsaved_ = true;
    return reason;
}

void Session::fresh() { StoredSettings::DeleteAll(); }

void Session::launch() {
    ProcessState::resetAll();
    launched_ = true;
    quit_ = false;
    SceneManager::loadNow(kStartScene);
}

// The reset is part of launch() itself. The simulated time and the told-once flag belong to the
// session and carry over.
void Session::relaunch() { launch(); }

void Session::frame() {
    if (!launched_) return;
    Clock::advance(kFrame);
    Engine::frame(kFrame);
    simulated_ += Time::deltaTime();
    // Runs before the quit check, so the observer also sees the frame in which the game quits.
    if (observer_) observer_();
    if (Application::quitRequested()) {
        quit_ = true;
        launched_ = false;
    }
}

int Session::runFor(double seconds) {
    // Rounds up to whole frames: 0.51 s is about 30.6 frames and runs 31. The small subtraction
    // stops a rounding error just above a whole number from adding a frame.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-6));
    int run = 0;
    while (run < frames && launched_ && !interrupted()) {
        frame();
        ++run;
    }
    return run;
}

}  // namespace wl::app
