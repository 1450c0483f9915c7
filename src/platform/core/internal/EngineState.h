#pragma once
// The engine's own state, shared by the platform sources only.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

namespace wl {

// Pointers gathered, then sorted once: membership by binary search, without a node per entry
// (the objects and components of the trees a scene's end takes).
template <class T>
class SortedPointers {
public:
    void add(const T* p) { items_.push_back(p); }
    void sort() { std::sort(items_.begin(), items_.end(), std::less<const T*>()); }
    bool contains(const T* p) const { return std::binary_search(items_.begin(), items_.end(), p, std::less<const T*>()); }
    const std::vector<const T*>& items() const { return items_; }

private:
    std::vector<const T*> items_;
};

// Components visited each frame, sorted by execution order then creation. Additions wait in
// `pending` until the next run; removals null their entry, so a run never shifts under itself
// and walks the entries without rereading the list.
class UpdateList {
public:
    void add(Component* c);
    void remove(Component* c);
    // Many at once, in one pass over the entries (a scene's end).
    void removeEach(const SortedPointers<Component>& gone);
    template <class F>
    void run(F&& call) {
        merge();
        running_ = true;
        Component* const* items = items_.data();
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = items[i]) call(*c);
        running_ = false;
        compact();
    }
    void clear();
    std::size_t size() const { return items_.size() + pending_.size(); }

private:
    void merge();
    void compact();
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    bool hasHoles_ = false;
    bool running_ = false;
};

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;  // null for LoadScene
    int framesLeft = 0;
};

struct EngineState {
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    UpdateList updates, lateUpdates, fixedUpdates;
    std::vector<Handle> startQueue;
    std::vector<Handle> destroyQueue;  // objects and components
    std::vector<std::pair<Handle, double>> delayedDestroys;
    std::uint64_t nextSequence = 1;
    int batchDepth = 0;
    std::vector<Handle> batchCreated;  // components waiting to wake with their batch


    std::vector<EngineModule*> modules;

    std::string activeScene;
    std::vector<PendingLoad> loads;
    std::unordered_set<std::string> reportedFailures;  // component, callback and reason, as written
};

EngineState& engineState();
// End-of-frame work, also used when a scene loads outside a frame.
void runDestroys();
void applySceneLoads();

// Lifecycle steps on components, used by GameObject, the scene loader and the frame.
struct EngineAccess {
    static void wake(Component& c);
    // `unlist` false leaves the component on the update lists, for a caller that takes many off at once.
    static void sleep(Component& c, bool objectDeactivated, bool unlist = true);
    static void start(Component& c);
    static void destroyComponentNow(Component& c);
    static void destroyObjectNow(GameObject& o);
    // OnDisable for every component of the tree under `o`, then OnDestroy for each that woke.
    static void deliverEnding(GameObject& o, bool unlist);
    // A scene's end: each root's tree gets its callbacks as destroyObjectNow gives them, root
    // after root, and then all the trees go in one pass: linear in the objects, however many roots.
    static void destroyTreesNow(const std::vector<Handle>& roots);
    static void destroyObjectSilently(GameObject& o);
    // Every object at once, for a process reset: linear in the objects, however many roots.
    static void destroyEveryObjectSilently();
    static void cancelRoutinesOf(const Component& c);
    static GameObject& newObject(const std::string& name, GameObject* parent);
    static void setSurvivesLoad(GameObject& o) { o.survivesLoad_ = true; }
    static void markDestroying(GameObject& o);
    static bool isAwake(const Component& c) { return c.awoken_; }
    static bool isLive(const Component& c) { return c.live_; }
    static std::uint64_t sequence(const Component& c) { return c.sequence_; }
    static bool destroying(const Component& c) { return c.destroying_; }
    static void setDestroying(Component& c) { c.destroying_ = true; }
};

}  // namespace wl
