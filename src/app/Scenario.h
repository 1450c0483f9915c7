#pragma once
// Scenario files: one command a line, `#` starts a comment, texts in double quotes.
#include <string>
#include <vector>

namespace wl::app {

struct ScenarioLine {
    std::string file;
    int number = 0;
    std::string text;                // the line as written, for messages
    std::vector<std::string> words;  // the command and its arguments, quotes removed
    std::string where() const { return file + ":" + std::to_string(number); }
};

struct Scenario {
    std::string file;
    std::vector<ScenarioLine> lines;
};

// Splits a line into words; a quoted text is one word. False on an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words);
// Reads a scenario; problems (unclosed quotes, unreadable file, no command at all) are appended
// to `errors`, and the result is false.
Scenario parseScenario(const std::string& file, const std::string& text, std::vector<std::string>& errors);
bool readScenarioFile(const std::string& path, Scenario& scenario, std::vector<std::string>& errors);

}  // namespace wl::app
