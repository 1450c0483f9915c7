// The command line as a tool: help, version, and words a command does not take.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wl::app;

namespace {

// What one call leaves behind: its exit code and the text of each stream, kept apart so that
// errors can be told from normal output.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Calls the command line inside the test process, with both streams captured. The words are taken
// by value because argv needs writable strings that outlive the call.
Outcome whisker(std::vector<std::string> words) {
    // The program name goes in before any pointer is taken, since inserting moves the strings and
    // would leave earlier pointers stale.
    words.insert(words.begin(), "whisker");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = runCommandLine(static_cast<int>(argv.size()), argv.data());
    std::fflush(stdout);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

TEST(CommandLine, HelpListsEveryCommandAndVersionSaysWhichBuild) {
    for (const char* asked : {"--help", "-h", "help"}) {
        Outcome o = whisker({asked});
        EXPECT_EQ(o.code, 0) << asked;
        for (const char* command : {"whisker play", "whisker window", "whisker demo", "whisker run", "whisker check"})
            EXPECT_NE(o.out.find(command), std::string::npos) << asked << " lists " << command;
    }
    Outcome version = whisker({"--version"});
    EXPECT_EQ(version.code, 0);
    // The whole output is compared, so nothing may be printed besides this one line.
    EXPECT_EQ(version.out, std::string("whisker ") + WHISKER_VERSION + "\n");
}

TEST(CommandLine, WordsACommandDoesNotTakeAreRefusedWithItsUsage) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    // Each row gives the start of the error text. The help row expects the name --help although
    // the word typed was help.
    const Case cases[] = {
        {{"demo", "extra"}, "whisker demo: unexpected 'extra'\nusage: whisker demo\n"},
        {{"check", "--bogus"}, "whisker check: unexpected '--bogus'\nusage: whisker check [--content DIR]\n"},
        {{"play", "now"}, "whisker play: unexpected 'now'\nusage: whisker play [--data-dir DIR]\n"},
        {{"window", "now"}, "whisker window: unexpected 'now'\nusage: whisker window [--data-dir DIR]\n"},
        {{"--version", "2"}, "whisker --version: unexpected '2'\nusage: whisker --version\n"},
        {{"help", "me"}, "whisker --help: unexpected 'me'\n"},
        {{"run"}, "whisker run: no scenario file given\nusage: whisker run FILE|DIR..."},
        {{"fly"}, "whisker: unknown command 'fly' (whisker --help lists the commands)\n"},
    };
    for (const Case& c : cases) {
        Outcome o = whisker(c.words);
        EXPECT_EQ(o.code, 2) << c.words[0];
        // Searching backwards from position 0 can only match at the start, so this tests a prefix:
        // the run row stops at "DIR..." and any usage text after it is accepted.
        EXPECT_EQ(o.err.rfind(c.says, 0), 0u) << o.err;
        EXPECT_EQ(o.out, "");
    }
}

}  // namespace
