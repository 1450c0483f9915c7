#pragma once
// A fixture for tests on a small world built in code: a fresh process state, an empty in-memory
// store, the log captured, fixed 1/60 s frames driven by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace wl::test {

constexpr float kFrame = 1.0f / 60.0f;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Objects created inside `build` wake together afterwards, as a loaded scene's do.
    void build(const std::function<void()>& build);
    void step(int frames = 1);
    // Frames until `seconds` of real time have passed.
    void runFor(float seconds);

    std::vector<std::string> logLines() const;
    std::vector<std::string> errorLines() const;
    bool logged(const std::string& text) const;
    bool loggedError(const std::string& containing) const;
    void clearLog();
};

}  // namespace wl::test
