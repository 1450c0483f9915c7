// Scripted play from the command line: files and folders of scenarios, and runs that hold nothing.
#include "app/RunCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/TemporaryFolder.h"
#include "platform/core/Log.h"

using namespace wl;
using namespace wl::app;

namespace {

// Writes scenario files into a temporary folder and plays them through the command's own entry
// point, in this process. `printed` holds the output of the latest run only, so it has to be
// checked before the next one.
class RunCommandTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& text) {
        std::string path = folder.path() + "/" + name;
        // Makes the folders on the way, so a name such as "walks/b.scenario" needs no preparation.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    // The exit code; what the run printed goes to `printed`.
    int run(const std::vector<std::string>& args) {
        ::testing::internal::CaptureStdout();
        int code = runScenarios(args, WHISKER_CONTENT_DIR);
        printed = ::testing::internal::GetCapturedStdout();
        wl::LogSinks::setConsole(true);
        return code;
    }
    TemporaryFolder folder{"whisker-run-test"};
    std::string printed;
};

TEST_F(RunCommandTest, AFolderPlaysItsScenariosInNameOrder) {
    // b is written before a, so playing a first has to come from sorting by name.
    write("walks/b.scenario", "launch\nexpect scene Splash\n");
    write("walks/a.scenario", "expect pref Quest absent\n");
    write("walks/notes.txt", "not a scenario\n");
    EXPECT_EQ(run({folder.path() + "/walks"}), 0) << printed;
    EXPECT_LT(printed.find("a.scenario:1"), printed.find("b.scenario:2")) << printed;
    EXPECT_NE(printed.find("2 passed, 0 failed"), std::string::npos) << printed;
}

TEST_F(RunCommandTest, RunningNothingIsAFailure) {
    struct Case {
        const char* what;
        std::string named;
        const char* says;
    };
    std::filesystem::create_directories(folder.path() + "/none");
    // The files are written while the table is being built, so they all exist before the first row
    // runs.
    const Case cases[] = {
        {"a folder without scenarios", folder.path() + "/none", "no .scenario file in the folder"},
        {"an empty file", write("empty.scenario", ""), "holds no command"},
        {"only comments", write("comments.scenario", "# nothing yet\n\n"), "holds no command"},
        {"a missing file", folder.path() + "/missing.scenario", "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run({c.named}), 1);
        EXPECT_NE(printed.find(c.says), std::string::npos) << printed;
        // Each row counts as one failure although no command ran, so a mistyped path cannot pass
        // unnoticed.
        EXPECT_NE(printed.find("0 passed, 1 failed"), std::string::npos) << printed;
    }
}

TEST_F(RunCommandTest, ASeedIsAWholeNumberThatFitsThirtyTwoBits) {
    const std::string file = write("a.scenario", "expect pref Quest absent\n");
    // 4294967295 is the largest value of 32 bits; one more is refused below.
    EXPECT_EQ(run({"--seed", "4294967295", file}), 0) << printed;
    for (const char* seed : {"-1", "1e3", "99999999999", "4294967296", "", "7x"}) {
        SCOPED_TRACE(seed);
        ::testing::internal::CaptureStderr();
        // The message goes to stderr, which run() does not capture. gtest allows one stderr
        // capture at a time, so each pass must collect its own before the next begins.
        EXPECT_NE(run({"--seed", seed, file}), 0);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("--seed needs a whole number"), std::string::npos);
    }
}

}  // namespace
