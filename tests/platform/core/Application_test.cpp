/*
 * Exercises the process-wide application state: the quit request, the opened URLs, the device id
 * and the frame rate. Requests are recorded where a test can read them back, and a process reset
 * restores the defaults. The URL opener is the exception, since it stays installed through a reset
 * and has to be removed explicitly.
 */
#include "platform/core/Application.h"

#include "platform/core/ProcessState.h"
#include "support/WorldTest.h"

using namespace wl;
using wl::test::WorldTest;

namespace {

class ApplicationTest : public WorldTest {
protected:
    void TearDown() override {
        // A process reset does not remove the opener. One left behind would keep its reference to
        // a local variable of a finished test.
        Application::setUrlOpener({});
        WorldTest::TearDown();
    }
};

TEST_F(ApplicationTest, RequestsAreRecordedAndAResetForgetsThem) {
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::deviceUniqueIdentifier(), "whisker-device-0000");
    EXPECT_EQ(Application::targetFrameRate(), -1);

    Application::Quit();
    Application::OpenURL("https://example.org/whisker");
    Application::OpenURL("mailto:hello@example.org");
    Application::setDeviceUniqueIdentifier("test-phone");
    Application::setTargetFrameRate(30);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::openedUrls(),
              (std::vector<std::string>{"https://example.org/whisker", "mailto:hello@example.org"}));
    EXPECT_EQ(Application::deviceUniqueIdentifier(), "test-phone");
    EXPECT_EQ(Application::targetFrameRate(), 30);

    ProcessState::resetAll();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_EQ(Application::deviceUniqueIdentifier(), "whisker-device-0000");
    EXPECT_EQ(Application::targetFrameRate(), -1);
}

TEST_F(ApplicationTest, TheFrontEndsOpenerGetsEveryUrlAndOutlivesAReset) {
    std::vector<std::string> handed;
    Application::setUrlOpener([&](const std::string& url) { handed.push_back(url); });
    Application::OpenURL("https://example.org/a");
    ProcessState::resetAll();
    Application::OpenURL("https://example.org/b; rm -rf ~");
    // Both URLs reach the opener as unchanged text, spaces and semicolon included. The record in
    // the next check holds just the second, because the reset between the two calls emptied it.
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/a", "https://example.org/b; rm -rf ~"}));
    EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{"https://example.org/b; rm -rf ~"}));

    // Without an opener a URL is still recorded but handed to nobody, so one count stays at 2 and
    // the other rises to 2.
    Application::setUrlOpener({});
    Application::OpenURL("https://example.org/c");
    EXPECT_EQ(handed.size(), 2u);
    EXPECT_EQ(Application::openedUrls().size(), 2u);
}

}  // namespace
