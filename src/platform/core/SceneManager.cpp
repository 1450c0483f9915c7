/*
 * Queues scene loads by name and carries out at most one of them in each call of applySceneLoads.
 * A switch clears out the old scene's roots, builds the new scene from registered code or through
 * the installed file loader, then tells the engine modules and last the listeners. Pending loads
 * live in the engine state; the registered scenes, folder, loader and listeners share one static.
 * loadNow runs the same switch without the queue.
 */
#include "platform/core/SceneManager.h"

#include <filesystem>
#include <map>

#include "platform/core/internal/EngineState.h"

namespace wl {
namespace {

struct Scenes {
    std::map<std::string, std::function<void()>> built;
    std::string directory = "content/scenes";
    SceneManager::FileLoader fileLoader = nullptr;
    std::map<int, SceneManager::SceneLoaded> listeners;
    // Ids count up from 1 and are not handed out again after a removal, so removing with an old id
    // erases nothing.
    int nextListener = 1;
};

// Built on first use, so a scene registered during another file's static initialisation finds it
// ready.
Scenes& scenes() {
    static Scenes s;
    return s;
}

std::string scenePath(const std::string& name) { return scenes().directory + "/" + name + ".json"; }

bool checkKnown(const std::string& name) {
    if (SceneManager::sceneExists(name)) return true;
    Debug::LogError("Scene '" + name + "' couldn't be loaded: it is not a known scene");
    return false;
}

// Only roots are asked whether they survive; the mark on a child is not looked at here. The
// handles are gathered first so that nothing is destroyed while e.objects is being walked.
void unloadCurrentScene() {
    EngineState& e = engineState();
    std::vector<Handle> roots;
    for (auto& o : e.objects)
        if (!o->transform().parent() && !o->survivesSceneLoad()) roots.push_back(o->handle());
    EngineAccess::destroyTreesNow(roots);
}

bool buildScene(const std::string& name) {
    Scenes& s = scenes();
    bool ok = true;
    Engine::buildTogether([&] {
        if (auto it = s.built.find(name); it != s.built.end()) {
            it->second();
        } else if (s.fileLoader) {
            ok = s.fileLoader(scenePath(name));
        } else {
            Debug::LogError("Scene '" + name + "': no scene-file reader is installed");
            ok = false;
        }
    });
    return ok;
}

void switchTo(const std::string& name) {
    EngineState& e = engineState();
    unloadCurrentScene();
    runDestroys();
    // Set before the build, so code that runs while the scene is built already reads the new name
    // from activeSceneName.
    e.activeScene = name;
    buildScene(name);
    for (EngineModule* m : e.modules) m->sceneLoaded();
    // Because the loop walks the copy, a listener removed by an earlier one is still called for
    // this load, and one added now first hears of the next load.
    auto listeners = scenes().listeners;  // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) listener(name);
}

}  // namespace

void SceneManager::LoadScene(const std::string& name) {
    if (!checkKnown(name)) return;
    // With no operation to wait for, this entry is ready at the next applySceneLoads.
    engineState().loads.push_back({name, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    // For an unknown name the operation is returned without being queued, so its isDone stays
    // false.
    if (!checkKnown(name)) return operation;
    // Reading the scene takes a few frames, so callers see the progress move.
    constexpr int kAsyncFrames = 3;
    // The progress formula in applySceneLoads divides by this same 3; change both together.
    engineState().loads.push_back({name, operation, kAsyncFrames});
    return operation;
}

// Counts down every asynchronous load, then looks for a ready one in request order. A load held
// back by allowSceneActivation is passed over, so a later ready load can overtake it and drop it
// from the queue.
void applySceneLoads() {
    EngineState& e = engineState();
    for (PendingLoad& load : e.loads) {
        if (!load.operation || load.framesLeft <= 0) continue;
        --load.framesLeft;
        // With 3 frames, framesLeft goes 2, 1, 0 and progress 0.3, 0.6, 0.9; it stays at 0.9 until
        // the switch has happened.
        load.operation->progress = 0.9f * (1.0f - static_cast<float>(load.framesLeft) / 3.0f);
    }
    // The first load that is ready wins; the loads after it are for the scene it replaces.
    for (std::size_t i = 0; i < e.loads.size(); ++i) {
        PendingLoad& load = e.loads[i];
        bool ready = !load.operation || (load.framesLeft <= 0 && load.operation->allowSceneActivation);
        if (!ready) continue;
        // Copied because clearing the list ends the entry that load refers to. Clearing before the
        // switch keeps any load requested by the new scene queued for the next call.
        PendingLoad chosen = load;
        e.loads.clear();
        switchTo(chosen.name);
        if (chosen.operation) {
            chosen.operation->progress = 1;
            chosen.operation->isDone = true;
        }
        return;
    }
}

const std::string& SceneManager::activeSceneName() { return engineState().activeScene; }

bool SceneManager::sceneExists(const std::string& name) {
    if (name.empty()) return false;
    if (scenes().built.count(name)) return true;
    std::error_code ec;
    // The error-code overload makes an unreadable path count as no scene instead of throwing.
    return std::filesystem::is_regular_file(scenePath(name), ec);
}

int SceneManager::addSceneLoadedListener(SceneLoaded listener) {
    int id = scenes().nextListener++;
    scenes().listeners[id] = std::move(listener);
    return id;
}

void SceneManager::removeSceneLoadedListener(int id) { scenes().listeners.erase(id); }

void SceneManager::registerScene(const std::string& name, std::function<void()> build) {
    scenes().built[name] = std::move(build);
}

void SceneManager::unregisterScene(const std::string& name) { scenes().built.erase(name); }
void SceneManager::setSceneDirectory(const std::string& directory) { scenes().directory = directory; }
const std::string& SceneManager::sceneDirectory() { return scenes().directory; }
void SceneManager::setFileLoader(FileLoader loader) { scenes().fileLoader = loader; }

bool SceneManager::loadNow(const std::string& name) {
    if (!checkKnown(name)) return false;
    // Otherwise a load queued earlier would replace this scene at the next applySceneLoads.
    engineState().loads.clear();
    switchTo(name);
    return true;
}

// Scenes built in code are part of the program, like scene files, and outlive a process reset.
void resetSceneListeners() { scenes().listeners.clear(); }

}  // namespace wl
