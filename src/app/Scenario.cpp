/*
 * Turns scenario text into lines of words for the runner. readScenarioFile loads the file,
 * parseScenario numbers its lines and splitWords cuts each one up. Errors are appended to the
 * caller's list, and reading succeeds only when its own call added none.
 */
#include "app/Scenario.h"

#include <fstream>
#include <sstream>

namespace wl::app {

bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Reached only between words, so a # inside quotes or in the middle of a word, as in a#b,
        // is kept.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '"') {
            auto close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            // Quotes have no escape; "" gives an empty word, which still counts as an argument.
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

Scenario parseScenario(const std::string& file, const std::string& text, std::vector<std::string>& errors) {
    Scenario scenario{file, {}};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        ScenarioLine entry{file, number, line, {}};
        if (!splitWords(line, entry.words)) {
            errors.push_back(entry.where() + ": unclosed quote");
            continue;
        }
        // Blank and comment lines are dropped, so the runner can rely on words[0] being there.
        if (!entry.words.empty()) scenario.lines.push_back(std::move(entry));
    }
    return scenario;
}

bool readScenarioFile(const std::string& path, Scenario& scenario, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The list may already hold errors of other files, so only growth counts.
    std::size_t before = errors.size();
    scenario = parseScenario(path, text.str(), errors);
    // A walkthrough that runs nothing would pass without showing anything.
    if (scenario.lines.empty() && errors.size() == before) errors.push_back(path + ": holds no command");
    return errors.size() == before;
}

}  // namespace wl::app
