/*
 * Checks the two places log lines can go besides the console: an in-memory capture and a file.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

using namespace wl;

namespace {

TEST(Log, CaptureKeepsOrdinaryAndErrorLinesApartAndInOrder) {
    LogSinks::setConsole(false);
    LogSinks::setCapture(true);
    LogSinks::clearCapture();
    Debug::Log("Bills Value0");
    Debug::LogError("broken");
    EXPECT_EQ(LogSinks::captured(), (std::vector<LogLine>{{false, "Bills Value0"}, {true, "broken"}}));
    LogSinks::setCapture(false);
    Debug::Log("not kept");
    // Turning capture off stops new lines but keeps the two already held; clearCapture is what
    // drops them.
    EXPECT_EQ(LogSinks::captured().size(), 2u);
    LogSinks::clearCapture();
    LogSinks::setConsole(true);
}

TEST(Log, FileSinkAppendsLinesWithErrorsMarked) {
    std::string path = testing::TempDir() + "/whisker-log-test.txt";
    // The sink appends, so lines left by an earlier run would break the exact comparison below.
    std::remove(path.c_str());
    LogSinks::setConsole(false);
    ASSERT_TRUE(LogSinks::openFile(path));
    Debug::Log("mode0");
    Debug::LogError("Scene 'X' couldn't be loaded");
    LogSinks::openFile("");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "mode0\n[error] Scene 'X' couldn't be loaded\n");
    EXPECT_FALSE(LogSinks::openFile("/nonexistent-dir/x/log.txt"));
    // Sink settings are shared by the whole process, so they are put back for later tests.
    LogSinks::setConsole(true);
    std::remove(path.c_str());
}

}  // namespace
