#include "app/WindowCommand.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "app/Minimap.h"
#include "app/Session.h"
#include "platform/core/Application.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/AppOpenAd.h"
#include "platform/window/Window.h"

namespace wl::app {
namespace {

using Clock = std::chrono::steady_clock;

// The game runs in fixed frames; a slow frame is not caught up later, so the game slows down
// rather than jumping.
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Session::kFrame));
constexpr auto kMostBehind = std::chrono::milliseconds(250);

}  // namespace

int playInWindow(const std::vector<std::string>& args, const std::string& contentDir) {
    SessionOptions options;
    options.contentDir = contentDir;
    options.consoleLog = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            options.dataDir = args[++i];
        } else {
            std::cerr << "whisker window: unexpected '" << args[i] << "'\nusage: whisker window [--data-dir DIR]\n";
            return 2;
        }
    }
    std::string problem;
    std::unique_ptr<Window> window = Window::open({}, problem);
    if (!window) {
        std::cerr << "whisker window: " << problem << "\n";
        return kNoWindow;
    }
    Session session(options);
    // Said once, on stderr and in the window, when the store is or becomes unwritable.
    auto tellWhenProgressIsNotSaved = [&] {
        const std::string reason = session.unsavedReasonToTell();
        if (reason.empty()) return;
        std::cerr << "whisker window: " << reason << "; progress will not be saved\n";
        window->showNotice(reason + ": progress will not be saved.");
    };
    tellWhenProgressIsNotSaved();
    session.launch();
    // The person in front of the window decides how long an advert stays up.
    AdSimulator::setPersonDecides(true);
    AppOpenSimulator::setAutoClose(false);
    Clock::time_point next = Clock::now();
    while (window->pumpEvents() && !Application::quitRequested()) {
        session.frame();
        tellWhenProgressIsNotSaved();
        window->showMap(minimapView());
        window->present();
        next += kFrame;
        Clock::time_point now = Clock::now();
        if (now < next)
            std::this_thread::sleep_until(next);
        else if (now - next > kMostBehind)
            next = now;
    }
    return 0;
}

}  // namespace wl::app
