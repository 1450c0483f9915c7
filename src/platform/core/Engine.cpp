/*
 * Drives components through their lifecycle, runs the frame and carries out destruction. A
 * component woken on an active object gets Awake and OnEnable, waits in the start queue, and joins
 * the update lists after Start; a later re-enable puts it straight back on the lists. Callbacks
 * may create, disable or destroy almost anything, so work that spans them keeps handles and
 * resolves each one again just before use. The lists, queues and objects live in the shared
 * EngineState, and the clocks in Time::detail::clocks.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "platform/core/internal/EngineState.h"
#include "platform/core/internal/Scheduler.h"

namespace wl {

// A function-local static is built on first use, so code that runs during another file's static
// initialisation can already call this.
EngineState& engineState() {
    static EngineState state;
    return state;
}

// ---- update lists ----

namespace {
// Creation order settles ties, so components with equal executionOrder keep the same relative
// order however they reach a list.
bool runsBefore(const Component* a, const Component* b) {
    int oa = a->executionOrder(), ob = b->executionOrder();
    if (oa != ob) return oa < ob;
    return EngineAccess::sequence(*a) < EngineAccess::sequence(*b);
}
}  // namespace

// New entries wait in pending_ and reach items_ only through merge, so adding one does not move
// the entries of items_.
void UpdateList::add(Component* c) { pending_.push_back(c); }

void UpdateList::remove(Component* c) {
    // A component added and removed before the next merge is still in pending_, where it can be
    // erased outright without leaving a hole.
    if (auto it = std::find(pending_.begin(), pending_.end(), c); it != pending_.end()) {
        pending_.erase(it);
        return;
    }
    auto it = std::lower_bound(items_.begin(), items_.end(), c, [](Component* item, Component* key) {
        return item == nullptr || runsBefore(item, key);
    });
    // Holes break the ordering the search relies on, so fall back to a scan around them.
    if (it == items_.end() || *it != c) it = std::find(items_.begin(), items_.end(), c);
    // The slot is emptied, not erased, so the other entries keep their positions for a run that
    // may be walking items_. compact drops the holes later.
    if (it != items_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

// Clears many components in one pass over each vector, where calling remove for each would repeat
// the search.
void UpdateList::removeEach(const SortedPointers<Component>& gone) {
    std::erase_if(pending_, [&](Component* c) { return gone.contains(c); });
    for (Component*& c : items_)
        if (c && gone.contains(c)) {
            c = nullptr;
            hasHoles_ = true;
        }
}

// While a run walks the entries (a process reset from inside a callback), they are only emptied.
void UpdateList::clear() {
    pending_.clear();
    if (running_) {
        std::fill(items_.begin(), items_.end(), nullptr);
        hasHoles_ = true;
    } else {
        items_.clear();
        hasHoles_ = false;
    }
}

void UpdateList::merge() {
    if (pending_.empty()) return;
    // Holes must go first: runsBefore dereferences both of its arguments, and std::merge needs
    // items_ fully sorted.
    compact();
    std::stable_sort(pending_.begin(), pending_.end(), runsBefore);
    std::vector<Component*> merged;
    merged.reserve(items_.size() + pending_.size());
    std::merge(items_.begin(), items_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged), runsBefore);
    items_ = std::move(merged);
    pending_.clear();
}

void UpdateList::compact() {
    if (!hasHoles_) return;
    std::erase(items_, nullptr);
    hasHoles_ = false;
}

// ---- lifecycle ----

// A failure in a per-frame callback would repeat every frame: it is written once per component,
// callback and reason.
void Engine::logFailure(const Component* component, const char* callback, const std::exception& error) {
    // The string_view makes the == below compare text; two const char pointers would compare
    // addresses.
    const std::string_view name = callback;
    if (component && (name == "Update" || name == "LateUpdate" || name == "FixedUpdate")) {
        const Handle h = component->handle();
        std::string key = std::to_string(h.index) + "/" + std::to_string(h.generation) + "/" + callback + "/" + error.what();
        // insert reports false for a key already present, which drops the repeat. The message is
        // part of the key, so the same callback failing for a different reason still gets a line.
        if (!engineState().reportedFailures.insert(std::move(key)).second) return;
    }
    Debug::LogError((component ? component->describe() : std::string("engine")) + ": " + callback + ": " +
                    error.what());
}

namespace {
void addToUpdateLists(Component& c, std::uint8_t flags) {
    EngineState& e = engineState();
    if (flags & kUpdates) e.updates.add(&c);
    if (flags & kLateUpdates) e.lateUpdates.add(&c);
    if (flags & kFixedUpdates) e.fixedUpdates.add(&c);
}

void removeFromUpdateLists(Component& c) {
    EngineState& e = engineState();
    e.updates.remove(&c);
    e.lateUpdates.remove(&c);
    e.fixedUpdates.remove(&c);
}
}  // namespace

// A component on an inactive object is left untouched and can get its Awake at a later call. A
// disabled component on an active object gets Awake but stops before OnEnable. Each flag is set
// before its callback, so a nested wake from inside that callback does not deliver it twice.
void EngineAccess::wake(Component& c) {
    if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Engine::guard(&c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have switched the object or the component off again.
    if (c.live_ || !c.enabled_ || c.destroying_ || !c.owner_->activeInHierarchy()) return;
    c.live_ = true;
    Engine::guard(&c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have disabled the component again; sleep has then cleared live_, and queueing
    // it would be pointless.
    if (!c.live_) return;
    if (c.started_)
        addToUpdateLists(c, c.flags_);
    else
        engineState().startQueue.push_back(c.handle());
}

// Deactivating the object cancels routines even when the component is already disabled, while
// disabling the component alone leaves them running. live_ drops before OnDisable, so a nested
// call returns early. With unlist false the caller must take the component off the update lists
// itself, as destroyTreesNow does in bulk.
void EngineAccess::sleep(Component& c, bool objectDeactivated, bool unlist) {
    if (objectDeactivated) cancelRoutinesOf(c);
    if (!c.live_) return;
    c.live_ = false;
    if (c.started_ && unlist) removeFromUpdateLists(c);
    Engine::guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void EngineAccess::start(Component& c) {
    // The queue can hold a component twice if it was switched off and on before its first frame;
    // the second entry stops at started_. One that is off now stays unstarted, and its next wake
    // queues it again.
    if (c.started_ || !c.live_ || c.destroying_) return;
    c.started_ = true;
    Engine::guard(&c, "Start", [&] { c.Start(); });
    if (c.live_) addToUpdateLists(c, c.flags_);
}

void EngineAccess::destroyComponentNow(Component& c) {
    sleep(c, true);
    // OnDestroy is paired with Awake: a component whose object was never active gets neither.
    if (c.awoken_) Engine::guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    cancelRoutinesOf(c);
    auto& list = c.owner_->components_;
    // The list entry goes last, because the steps above still use c.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Two passes over the tree deliver OnDisable to its components before the first OnDestroy, so an
// OnDestroy does not find a neighbour still enabled from before. Handles are collected up front
// and resolved in each pass, because a callback may destroy objects further along.
void EngineAccess::deliverEnding(GameObject& o, bool unlist) {
    std::vector<GameObject*> doomed;
    o.forEachInHierarchy([&](GameObject& each) { doomed.push_back(&each); }, true);
    std::vector<Handle> handles;
    for (GameObject* each : doomed) handles.push_back(each->handle());
    for (Handle h : handles)
        if (auto* each = static_cast<GameObject*>(Object::resolve(h)))
            for (auto& c : each->components_) sleep(*c, true, unlist);
    for (Handle h : handles)
        if (auto* each = static_cast<GameObject*>(Object::resolve(h)))
            for (auto& c : each->components_) {
                if (c->awoken_) Engine::guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
                cancelRoutinesOf(*c);
            }
}

void EngineAccess::destroyObjectNow(GameObject& o) {
    deliverEnding(o, true);
    destroyObjectSilently(o);
}

// Callbacks for every root run first, while the objects still exist; memory is released afterwards
// in one sweep. Sorted pointer sets make that a single pass over each update list and over the
// object list, instead of one per root.
void EngineAccess::destroyTreesNow(const std::vector<Handle>& roots) {
    for (Handle h : roots)
        if (auto* root = static_cast<GameObject*>(Object::resolve(h))) {
            markDestroying(*root);
            deliverEnding(*root, false);
        }
    // The trees as the callbacks left them, as destroying each root at once would find them.
    SortedPointers<GameObject> objects;
    SortedPointers<Component> components;
    for (Handle h : roots) {
        auto* root = static_cast<GameObject*>(Object::resolve(h));
        if (!root) continue;
        root->transform().detachFromParent();
        root->forEachInHierarchy(
            [&](GameObject& each) {
                objects.add(&each);
                for (auto& c : each.components_) {
                    components.add(c.get());
                    cancelRoutinesOf(*c);
                }
            },
            true);
    }
    objects.sort();
    components.sort();
    EngineState& e = engineState();
    // The lists hold raw pointers, so they must let go of these components before the objects that
    // own them are erased below.
    for (UpdateList* list : {&e.updates, &e.lateUpdates, &e.fixedUpdates}) list->removeEach(components);
    for (const GameObject* each : objects.items()) each->transform_->children_.clear();
    std::erase_if(e.objects, [&](const std::unique_ptr<GameObject>& p) { return objects.contains(p.get()); });
}

// Removes a tree without OnDisable or OnDestroy. destroyObjectNow delivers those first; calling
// this directly skips them.
void EngineAccess::destroyObjectSilently(GameObject& o) {
    EngineState& e = engineState();
    std::vector<GameObject*> doomed;
    o.forEachInHierarchy([&](GameObject& each) { doomed.push_back(&each); }, true);
    for (GameObject* each : doomed)
        for (auto& c : each->components_) {
            removeFromUpdateLists(*c);
            cancelRoutinesOf(*c);
        }
    o.transform().detachFromParent();
    for (GameObject* each : doomed) each->transform_->children_.clear();
    std::erase_if(e.objects, [&](const std::unique_ptr<GameObject>& p) {
        return std::find(doomed.begin(), doomed.end(), p.get()) != doomed.end();
    });
}

// The update lists are emptied before the objects, since they point at components those objects
// own.
void EngineAccess::destroyEveryObjectSilently() {
    EngineState& e = engineState();
    e.updates.clear();
    e.lateUpdates.clear();
    e.fixedUpdates.clear();
    for (auto& each : e.objects) each->transform_->children_.clear();
    e.objects.clear();
}

// ---- routines ----

void detail::suspendNextFrame(Wait& wait) {
    wait.kind = Wait::Kind::NextFrame;
    wait.frame = Time::frameCount();
}

void detail::suspendFor(Wait& wait, Wait::Kind kind, double seconds) {
    wait.kind = kind;
    wait.frame = Time::frameCount();
    // The target is an absolute time on the chosen clock. Waiting 2 seconds of game time from 10
    // gives 12, which at a time scale of 0.5 takes 4 real seconds.
    wait.target = (kind == Wait::Kind::GameTime ? Time::time() : Time::realtimeSinceStartup()) + seconds;
}

void EngineAccess::cancelRoutinesOf(const Component& c) { scheduler().stopAllOf(c); }

RoutineId Component::StartCoroutine(Routine routine) {
    // release hands over the bare coroutine handle, so the refusal below has to destroy it or the
    // coroutine frame would leak.
    Routine::Handle handle = routine.release();
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) {
        handle.destroy();
        Debug::LogError(describe() + ": a routine cannot start while the object is inactive");
        return {};
    }
    return scheduler().start(*this, handle);
}

void Component::StopCoroutine(RoutineId id) { scheduler().stop(id, *this); }

void Component::StopAllCoroutines() {
    EngineAccess::cancelRoutinesOf(*this);
    // The invoke records refer to routines that were just stopped, so they are dropped too.
    invokes_.clear();
}

// ---- building together ----

void Engine::buildTogether(const std::function<void()>& build) {
    EngineState& e = engineState();
    ++e.batchDepth;
    try {
        build();
    } catch (...) {
        --e.batchDepth;
        throw;
    }
    // Nested builds only lower the depth; the outermost one wakes everything created so far.
    if (--e.batchDepth > 0) return;
    std::vector<Component*> created;
    for (Handle h : e.batchCreated)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) created.push_back(c);
    e.batchCreated.clear();
    std::stable_sort(created.begin(), created.end(), runsBefore);
    // Sorting needs live pointers, but waking one component may destroy a later one. The sorted
    // order is therefore turned back into handles, and those that no longer resolve are skipped.
    std::vector<Handle> handles;
    for (Component* c : created) handles.push_back(c->handle());
    for (Handle h : handles)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) EngineAccess::wake(*c);
}

// ---- time ----

constinit Time::detail::Clocks Time::detail::clocks{};

// A negative scale becomes 0, which stops game time while real time runs on. The current deltaTime
// is already computed, so a change shows from the next frame.
void Time::setTimeScale(float scale) { detail::clocks.timeScale = std::max(0.0f, scale); }

// ---- the frame ----

void Engine::addModule(EngineModule& module) { engineState().modules.push_back(&module); }
std::size_t Engine::updatingComponentCount() { return engineState().updates.size(); }

namespace {

// A real 0.02 seconds at scale 0.5 adds 0.02 to realTime but 0.01 to time and to the fixed-step
// accumulator.
void advanceClocks(float realSeconds) {
    Time::detail::Clocks& clocks = Time::detail::clocks;
    ++clocks.frameCount;
    clocks.unscaledDeltaTime = realSeconds;
    clocks.deltaTime = realSeconds * clocks.timeScale;
    clocks.realTime += realSeconds;
    clocks.time += clocks.deltaTime;
    clocks.fixedAccumulator += clocks.deltaTime;
}

void runFixedSteps() {
    EngineState& e = engineState();
    Time::detail::Clocks& clocks = Time::detail::clocks;
    // The remainder carries over between frames: with a step of 0.02 and 0.05 accumulated, two
    // steps run and 0.01 is kept. The small tolerance stops rounding error from putting off a step
    // that is due.
    while (clocks.fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        clocks.fixedAccumulator -= Time::fixedDeltaTime;
        clocks.inFixedStep = true;
        for (EngineModule* m : e.modules) m->beforeFixedStep();
        e.fixedUpdates.run([](Component& c) { Engine::guard(&c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (EngineModule* m : e.modules) m->fixedStep(Time::fixedDeltaTime);
        clocks.inFixedStep = false;
    }
}

void runStarts() {
    EngineState& e = engineState();
    std::vector<Component*> starting;
    for (Handle h : e.startQueue)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) starting.push_back(c);
    // The queue is emptied before any Start runs, so components woken by a Start queue up for the
    // next frame.
    e.startQueue.clear();
    std::stable_sort(starting.begin(), starting.end(), runsBefore);
    std::vector<Handle> handles;
    for (Component* c : starting) handles.push_back(c->handle());
    for (Handle h : handles)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) EngineAccess::start(*c);
}

void runDelayedDestroys() {
    EngineState& e = engineState();
    std::vector<Handle> due;
    // Due entries leave the list before Destroy is called on them. The times are game time, so a
    // scale of 0 holds them back.
    std::erase_if(e.delayedDestroys, [&](const auto& entry) {
        if (Time::time() < entry.second) return false;
        due.push_back(entry.first);
        return true;
    });
    for (Handle h : due)
        if (auto* o = dynamic_cast<GameObject*>(Object::resolve(h))) Destroy(*o);
}

}  // namespace

void runDestroys() {
    EngineState& e = engineState();
    runDelayedDestroys();
    // OnDestroy may destroy more; keep going until the queue stays empty.
    while (!e.destroyQueue.empty()) {
        std::vector<Handle> queue;
        // Each round works on its own copy, because callbacks may append to destroyQueue while it
        // is walked. An object already removed with its parent no longer resolves, and both casts
        // then give null.
        queue.swap(e.destroyQueue);
        for (Handle h : queue) {
            Object* target = Object::resolve(h);
            if (auto* o = dynamic_cast<GameObject*>(target))
                EngineAccess::destroyObjectNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target))
                EngineAccess::destroyComponentNow(*c);
        }
    }
}

void Engine::frame(float realSeconds) {
    EngineState& e = engineState();
    // The clocks move first so that input, fixed steps and all later stages see this frame's time.
    advanceClocks(realSeconds);
    // 1 input
    for (EngineModule* m : e.modules) m->beginFrame();
    // 2 fixed steps with physics and trigger events
    runFixedSteps();
    // 3 Start of new components, then Update
    runStarts();
    e.updates.run([](Component& c) { guard(&c, "Update", [&] { c.Update(); }); });
    // 4 SDK callbacks that are due
    for (EngineModule* m : e.modules) m->dispatchCallbacks();
    // 5 routines that are due
    scheduler().resumeDue();
    // 6 LateUpdate
    e.lateUpdates.run([](Component& c) { guard(&c, "LateUpdate", [&] { c.LateUpdate(); }); });
    // 7 end of frame: destroys, then a requested scene load
    runDestroys();
    applySceneLoads();
    for (EngineModule* m : e.modules) m->endFrame();
}

}  // namespace wl
