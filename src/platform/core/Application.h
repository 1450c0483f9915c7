#pragma once
// The application as the game sees it: quitting, opening web pages, the device's identifier and
// the frame rate it asks for. Requests are recorded so that tests and scripted play can read them.
#include <functional>
#include <string>
#include <vector>

namespace wl {

namespace Application {
// Records the request; the front end that runs the game decides when to end.
void Quit();
bool quitRequested();

// Records `url` and hands it to the opener, if a front end installed one. Nothing here ever
// passes it to a shell.
void OpenURL(const std::string& url);
const std::vector<std::string>& openedUrls();
// The front end's way to show a page (a window hands it to the desktop's opener, with no shell).
// It belongs to the front end, so it is kept across process resets; an empty function removes it.
void setUrlOpener(std::function<void(const std::string&)> opener);

// A fixed neutral identifier unless set, so runs do not depend on the machine.
const std::string& deviceUniqueIdentifier();
void setDeviceUniqueIdentifier(const std::string& id);

// Frames per second the game asks for; -1 is the platform's default.
int targetFrameRate();
void setTargetFrameRate(int framesPerSecond);
}  // namespace Application

}  // namespace wl
