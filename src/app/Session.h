#pragma once
// One run of the game as a player would have it: a data folder with its store, launches and
// relaunches at the start scene, and fixed 1/60 s frames.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wl::app {

struct SessionOptions {
    std::string dataDir;     // empty: the default data folder; ":memory:" keeps nothing
    std::string contentDir;  // holds scenes/, prefabs/, assets.json
    std::string logFile;     // the debug log is appended there too, when set
    bool consoleLog = false; // the debug log on the console
    std::optional<std::uint32_t> seed;
    // Scripted play: a download's result lands in the frame after its request, so that a run
    // gives the same log whatever the network's speed.
    bool settleDownloads = false;
};

class Session {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kStartScene = "Splash";

    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void fresh();     // empties the store
    void launch();    // starts the app at the start scene with the store as it is
    void relaunch();  // ends the process (process-wide fields reset), keeps the store, launches
    // One frame; when the game asked to quit during it, the app ends there (every stored value is
    // already written) and stays ended until the next launch.
    void frame();
    bool quit() const { return quit_; }
    // Asked before each frame of a long run (`runFor`, and the runner's waits and walks): true
    // stops it there. Text play answers true after a Ctrl-C.
    void setInterrupt(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }
    bool interrupted() const { return interrupted_ && interrupted_(); }
    // Called after every frame (the demo counts the levels won with it).
    void setFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // Frames until `seconds` of real time have passed, or the app quits; returns the frames run.
    int runFor(double seconds);
    bool launched() const { return launched_; }
    double gameSecondsSimulated() const { return simulated_; }
    std::string storePath() const;
    // False when the store asked for could not be opened for writing and lives in memory.
    bool keepsProgress() const;
    // Why progress is not kept, for the player ("the store cannot be written", "another game is
    // using the store"); empty when it is.
    std::string unsavedReason() const;
    // The same reason the first time there is one, so that a front end says it once; empty after.
    std::string unsavedReasonToTell();

private:
    SessionOptions options_;
    bool launched_ = false;
    bool quit_ = false;
    bool toldUnsaved_ = false;
    double simulated_ = 0;
    std::function<void()> observer_;
    std::function<bool()> interrupted_;
};

}  // namespace wl::app
