/*
 * Surrounds each test with resets of process-wide state and moves the log from the console to a
 * capture and back. In between, a test advances the engine by fixed frames and reads the captured
 * lines.
 */
#include "support/WorldTest.h"

#include <cmath>

#include "platform/core/ProcessState.h"
#include "platform/navigation/Navigation.h"
#include "platform/store/StoredSettings.h"

namespace wl::test {

void WorldTest::SetUp() {
    ProcessState::resetAll();
    StoredSettings::use(nullptr);  // a fresh in-memory store
    LogSinks::setConsole(false);
    LogSinks::setCapture(true);
    LogSinks::clearCapture();
    // Shipped scenes read the build's bakes, as the game does; other scenes build their mesh.
    Navigation::setBakeDirectory(WHISKER_BAKE_DIR);
}

void WorldTest::TearDown() {
    // The reset runs while capture is on and the console off, so lines it may log are dropped with
    // the rest.
    ProcessState::resetAll();
    LogSinks::setCapture(false);
    LogSinks::clearCapture();
    LogSinks::setConsole(true);
}

void WorldTest::build(const std::function<void()>& f) { Engine::buildTogether(f); }

void WorldTest::step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::frame(kFrame);
}

// Rounds up to whole frames: 0.51 s is 30.6 frames, so 31 run. The small subtraction keeps float
// error just above a whole count from adding a frame.
void WorldTest::runFor(float seconds) { step(static_cast<int>(std::ceil(seconds / kFrame - 1e-4))); }

std::vector<std::string> WorldTest::logLines() const {
    std::vector<std::string> lines;
    for (const LogLine& l : LogSinks::captured())
        if (!l.error) lines.push_back(l.text);
    return lines;
}

std::vector<std::string> WorldTest::errorLines() const {
    std::vector<std::string> lines;
    for (const LogLine& l : LogSinks::captured())
        if (l.error) lines.push_back(l.text);
    return lines;
}

// The whole line must match, and error lines are passed over.
bool WorldTest::logged(const std::string& text) const {
    for (const LogLine& l : LogSinks::captured())
        if (!l.error && l.text == text) return true;
    return false;
}

// Here part of an error line is enough.
bool WorldTest::loggedError(const std::string& containing) const {
    for (const LogLine& l : LogSinks::captured())
        if (l.error && l.text.find(containing) != std::string::npos) return true;
    return false;
}

void WorldTest::clearLog() { LogSinks::clearCapture(); }

}  // namespace wl::test
