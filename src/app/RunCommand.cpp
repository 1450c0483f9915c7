/*
 * Plays the scenario files named on the command line through one Session and one ScenarioRunner
 * and turns the counts into an exit code. The arguments are parsed first, so a bad command line
 * ends with 2 before a window, a folder or a session exists. The files share the session, so what
 * one leaves behind is what the next one starts from. Unreadable files and empty folders are
 * handed to the runner as failures, which puts them in the closing count and in the exit code.
 */
#include "app/RunCommand.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "app/Minimap.h"
#include "app/ScenarioRunner.h"
#include "app/Session.h"
#include "platform/core/TemporaryFolder.h"
#include "platform/window/Window.h"

namespace wl::app {
namespace {

struct RunOptions {
    std::vector<std::string> files;
    // Empties the store once, before the first file, not between files.
    bool fresh = false;
    bool window = false;
    std::string shotsDir = ".";
    SessionOptions session;
    // Not empty when the arguments are unusable; the caller looks here before it uses the other
    // fields. When several things are wrong, the last one found is kept.
    std::string problem;
};

RunOptions parse(const std::vector<std::string>& args) {
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= args.size()) {
                o.problem = a + " needs " + what;
                return "";
            }
            // Moving i past the value keeps the loop from reading it again as an option or a file
            // name.
            return args[++i];
        };
        if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--shots") {
            o.shotsDir = value("a folder");
        } else if (a == "--seed") {
            std::string n = value("a number");
            std::uint32_t seed = 0;
            auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), seed);
            // from_chars stops at the first character that is no digit, so the end is compared
            // too: "12x" stops after 12 and is refused. A minus sign and 4294967296 come back as
            // errors.
            if (n.empty() || error != std::errc() || end != n.data() + n.size())
                o.problem = "--seed needs a whole number from 0 to 4294967295";
            else
                o.session.seed = seed;
        } else if (a == "--data-dir") {
            o.session.dataDir = value("a folder");
        } else if (a == "--log") {
            o.session.logFile = value("a file");
        } else if (a.starts_with("--")) {
            o.problem = "unknown option " + a;
        } else {
            o.files.push_back(a);
        }
    }
    // Reported only when nothing else went wrong, so it does not hide the message about a bad
    // option.
    if (o.files.empty() && o.problem.empty()) o.problem = "no scenario file given";
    return o;
}

// A folder stands for its .scenario files in name order; a folder without one is a problem.
std::vector<std::string> scenarioFiles(const std::vector<std::string>& named, std::vector<std::string>& problems) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& name : named) {
        std::error_code ec;
        // A name that does not exist is no folder either; it stays in the list and
        // readScenarioFile reports it.
        if (!fs::is_directory(name, ec)) {
            files.push_back(name);
            continue;
        }
        std::vector<std::string> inFolder;
        // With the error code given, a folder that cannot be opened yields no entries instead of
        // throwing, and ends up as the problem below. Folders inside it are not searched.
        for (const fs::directory_entry& entry : fs::directory_iterator(name, ec))
            if (entry.path().extension() == ".scenario") inFolder.push_back(entry.path().string());
        // Directory order is unspecified; sorting makes runs repeatable. Only the files within a
        // folder are sorted, the arguments keep their order.
        std::sort(inFolder.begin(), inFolder.end());
        if (inFolder.empty()) problems.push_back(name + ": no .scenario file in the folder");
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

}  // namespace

int runScenarios(const std::vector<std::string>& args, const std::string& contentDir) {
    RunOptions options = parse(args);
    if (!options.problem.empty()) {
        std::cerr << "whisker run: " << options.problem << "\n"
                  << "usage: whisker run FILE|DIR... [--fresh] [--seed N] [--data-dir DIR] [--log FILE] [--window [--shots DIR]]\n";
        return 2;
    }
    // Declared before the session, and so destroyed after it, because the frame observer and the
    // shot taker hold a reference to it.
    std::unique_ptr<Window> window;
    if (options.window) {
        std::string problem;
        window = Window::open({}, problem);
        if (!window) {
            std::cerr << "whisker run: no window: " << problem << "\n";
            return 2;
        }
    }
    TemporaryFolder temporary("whisker-run");
    if (options.session.dataDir.empty()) options.session.dataDir = temporary.path().empty() ? ":memory:" : temporary.path();
    options.session.contentDir = contentDir;
    options.session.settleDownloads = true;

    Session session(options.session);
    if (options.fresh) session.fresh();
    ScenarioRunner runner(session, std::cout);
    if (window) {
        // Every frame is shown, so the walkthrough plays in the window as it runs.
        session.setFrameObserver([&window] {
            window->pumpEvents();
            window->showMap(minimapView());
            window->present();
        });
        runner.setShotTaker([&window, dir = options.shotsDir](const std::string& name) {
            std::string problem;
            window->saveScreenshot(dir + "/" + name + ".png", problem);
            return problem;
        });
    }
    std::vector<std::string> problems;
    for (const std::string& file : scenarioFiles(options.files, problems)) {
        Scenario scenario;
        std::vector<std::string> errors;
        // One bad line keeps the whole file from running, and each error counts as a failure of
        // its own.
        if (!readScenarioFile(file, scenario, errors)) {
            for (const std::string& e : errors) runner.noteFailure(e);
            continue;
        }
        runner.run(scenario);
    }
    for (const std::string& problem : problems) runner.noteFailure(problem);
    std::cout << runner.passed() << " passed, " << runner.failed() << " failed\n";
    return runner.failed() == 0 ? 0 : 1;
}

}  // namespace wl::app
