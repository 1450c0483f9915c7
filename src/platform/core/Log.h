#pragma once
// The debug log: ordinary and error lines, written to the console, a file and a test capture.
#include <string>
#include <string_view>
#include <vector>

namespace wl {

struct LogLine {
    bool error = false;
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

namespace Debug {
void Log(std::string_view text);
void LogError(std::string_view text);
}  // namespace Debug

// Where log lines go. Every sink is process-wide; the console is on by default.
namespace LogSinks {
void setConsole(bool on);
// Appends lines to `path`; an empty path closes the file. Returns false if it cannot be opened.
bool openFile(const std::string& path);
// The capture keeps every line from now on until cleared; tests read it.
void setCapture(bool on);
const std::vector<LogLine>& captured();
void clearCapture();
}  // namespace LogSinks

}  // namespace wl
