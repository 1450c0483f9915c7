#include "app/PlayCommand.h"

#include <iostream>

#include "app/ScenarioRunner.h"
#include "app/Screen.h"
#include "app/Session.h"

namespace wl::app {
namespace {

void printHelp(std::ostream& out) {
    out << "Commands (TARGET is an object's name, a path Parent/Child, Type.field or @Type.method):\n";
    for (const auto& [command, what] : ScenarioRunner::commandHelp()) out << "  " << command << "  -  " << what << "\n";
    out << "  help  -  this list\n  quit  -  leave the game\n";
}

}  // namespace

int playInTerminal(const std::vector<std::string>& args, const std::string& contentDir, std::istream& in,
                   std::ostream& out) {
    SessionOptions options;
    options.contentDir = contentDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" && i + 1 < args.size()) {
            options.dataDir = args[++i];
        } else {
            std::cerr << "usage: whisker play [--data-dir DIR]\n";
            return 2;
        }
    }
    Session session(options);
    ScenarioRunner runner(session, out);
    out << "Whisker Lane. Type help for the commands; time passes only when you wait or act.\n";
    session.launch();
    session.runFor(0.5);
    out << describeScreen();
    std::string text;
    int number = 0;
    while (out << "> " << std::flush, std::getline(in, text)) {
        ScenarioLine line{"play", ++number, text, {}};
        if (!splitWords(text, line.words)) {
            out << "unclosed quote\n";
            continue;
        }
        if (line.words.empty()) continue;
        if (line.words[0] == "quit" || line.words[0] == "exit") break;
        if (line.words[0] == "help") {
            printHelp(out);
            continue;
        }
        runner.runLine(line);
        if (session.quit()) {
            out << "The game has quit.\n";
            return 0;
        }
        out << describeScreen();
    }
    return 0;
}

}  // namespace wl::app
