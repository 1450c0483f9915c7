/*
 * Debug calls funnel through one write(), which hands each line to whichever of the console, an
 * append-mode file and an in-memory capture is switched on. The LogSinks functions work those
 * switches on a single Sinks object, built on first use and shared by the whole process.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>

namespace wl {
namespace {

struct Sinks {
    bool console = true;
    bool capture = false;
    std::ofstream file;
    std::vector<LogLine> lines;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

void write(bool error, std::string_view text) {
    Sinks& s = sinks();
    if (s.console) {
        std::FILE* out = error ? stderr : stdout;
        // A string_view need not end in a zero byte, so its length goes in as the precision.
        std::fprintf(out, "%s%.*s\n", error ? "[error] " : "", static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    if (s.file.is_open()) {
        s.file << (error ? "[error] " : "") << text << '\n';
        s.file.flush();
    }
    if (s.capture) s.lines.push_back({error, std::string(text)});
}

}  // namespace

void Debug::Log(std::string_view text) { write(false, text); }
void Debug::LogError(std::string_view text) { write(true, text); }

void LogSinks::setConsole(bool on) { sinks().console = on; }

bool LogSinks::openFile(const std::string& path) {
    Sinks& s = sinks();
    // Closing first means a failed open leaves no file sink.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void LogSinks::setCapture(bool on) { sinks().capture = on; }
const std::vector<LogLine>& LogSinks::captured() { return sinks().lines; }
void LogSinks::clearCapture() { sinks().lines.clear(); }

}  // namespace wl
