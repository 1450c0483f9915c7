#pragma once
// Scenes by name: files in the scene folder (content/scenes/NAME.json) or scenes built in code.
// A load takes effect at the end of the current frame; objects marked to survive are kept; the
// scene-loaded event fires after the new scene's objects have woken.
#include <functional>
#include <memory>
#include <string>

namespace wl {

struct AsyncOperation {
    float progress = 0;  // 0..0.9 while loading, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
};

namespace SceneManager {
// Unknown names write an error line and change nothing.
void LoadScene(const std::string& name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
const std::string& activeSceneName();
bool sceneExists(const std::string& name);

using SceneLoaded = std::function<void(const std::string& name)>;
int addSceneLoadedListener(SceneLoaded listener);
void removeSceneLoadedListener(int id);

// A scene made by code (tests, tools); wins over a file of the same name.
void registerScene(const std::string& name, std::function<void()> build);
void unregisterScene(const std::string& name);
void setSceneDirectory(const std::string& directory);
const std::string& sceneDirectory();
// Builds a scene file's objects; set by the scene-file reader. Returns false on a broken file.
using FileLoader = bool (*)(const std::string& path);
void setFileLoader(FileLoader loader);

// Loads `name` at once, outside any frame (the first scene of a launch).
bool loadNow(const std::string& name);
}  // namespace SceneManager

}  // namespace wl
