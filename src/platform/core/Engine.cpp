#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/internal/EngineState.h"

namespace wl {

EngineState& engineState() {
    static EngineState state;
    return state;
}

// ---- update lists ----

namespace {
bool runsBefore(const Component* a, const Component* b) {
    int oa = a->executionOrder(), ob = b->executionOrder();
    if (oa != ob) return oa < ob;
    return EngineAccess::sequence(*a) < EngineAccess::sequence(*b);
}
}  // namespace

void UpdateList::add(Component* c) { pending_.push_back(c); }

void UpdateList::remove(Component* c) {
    if (auto it = std::find(pending_.begin(), pending_.end(), c); it != pending_.end()) {
        pending_.erase(it);
        return;
    }
    auto it = std::lower_bound(items_.begin(), items_.end(), c, [](Component* item, Component* key) {
        return item == nullptr || runsBefore(item, key);
    });
    // Holes break the ordering the search relies on, so fall back to a scan around them.
    if (it == items_.end() || *it != c) it = std::find(items_.begin(), items_.end(), c);
    if (it != items_.end()) {
        *it = nullptr;
        hasHoles_ = true;
    }
}

void UpdateList::merge() {
    if (pending_.empty()) return;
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
    const std::string_view name = callback;
    if (component && (name == "Update" || name == "LateUpdate" || name == "FixedUpdate")) {
        const Handle h = component->handle();
        std::string key = std::to_string(h.index) + "/" + std::to_string(h.generation) + "/" + callback + "/" + error.what();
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
    if (!c.live_) return;
    if (c.started_)
        addToUpdateLists(c, c.flags_);
    else
        engineState().startQueue.push_back(c.handle());
}

void EngineAccess::sleep(Component& c, bool objectDeactivated) {
    if (objectDeactivated) cancelRoutinesOf(c);
    if (!c.live_) return;
    c.live_ = false;
    if (c.started_) removeFromUpdateLists(c);
    Engine::guard(&c, "OnDisable", [&] { c.OnDisable(); });
}

void EngineAccess::start(Component& c) {
    if (c.started_ || !c.live_ || c.destroying_) return;
    c.started_ = true;
    Engine::guard(&c, "Start", [&] { c.Start(); });
    if (c.live_) addToUpdateLists(c, c.flags_);
}

void EngineAccess::destroyComponentNow(Component& c) {
    sleep(c, true);
    if (c.awoken_) Engine::guard(&c, "OnDestroy", [&] { c.OnDestroy(); });
    cancelRoutinesOf(c);
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void EngineAccess::destroyObjectNow(GameObject& o) {
    std::vector<GameObject*> doomed;
    o.forEachInHierarchy([&](GameObject& each) { doomed.push_back(&each); }, true);
    std::vector<Handle> handles;
    for (GameObject* each : doomed) handles.push_back(each->handle());
    for (Handle h : handles)
        if (auto* each = static_cast<GameObject*>(Object::resolve(h)))
            for (auto& c : each->components_) sleep(*c, true);
    for (Handle h : handles)
        if (auto* each = static_cast<GameObject*>(Object::resolve(h)))
            for (auto& c : each->components_) {
                if (c->awoken_) Engine::guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
                cancelRoutinesOf(*c);
            }
    destroyObjectSilently(o);
}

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

void EngineAccess::destroyEveryObjectSilently() {
    EngineState& e = engineState();
    e.updates.clear();
    e.lateUpdates.clear();
    e.fixedUpdates.clear();
    for (RoutineEntry& r : e.routines) r.cancelled = true;
    for (auto& each : e.objects) each->transform_->children_.clear();
    e.objects.clear();
}

// ---- routines ----

namespace {
void freeEndedRoutines();
}

void detail::suspendNextFrame(Wait& wait) {
    wait.kind = Wait::Kind::NextFrame;
    wait.frame = engineState().frameCount;
}

void detail::suspendFor(Wait& wait, Wait::Kind kind, double seconds) {
    const EngineState& e = engineState();
    wait.kind = kind;
    wait.frame = e.frameCount;
    wait.target = (kind == Wait::Kind::GameTime ? e.time : e.realTime) + seconds;
}

namespace {

bool isDue(const Wait& w) {
    const EngineState& e = engineState();
    switch (w.kind) {
        case Wait::Kind::NextFrame: return e.frameCount > w.frame;
        case Wait::Kind::GameTime: return e.frameCount > w.frame && e.time >= w.target - 1e-9;
        case Wait::Kind::RealTime: return e.frameCount > w.frame && e.realTime >= w.target - 1e-9;
        case Wait::Kind::Until: return w.until();
    }
    return false;
}

// Entries are appended with rising ids and erased in place, so the list stays sorted by id.
RoutineEntry* findRoutine(RoutineId id) {
    auto& list = engineState().routines;
    auto it = std::lower_bound(list.begin(), list.end(), id.value,
                               [](const RoutineEntry& r, std::uint64_t value) { return r.id.value < value; });
    return it != list.end() && it->id == id ? &*it : nullptr;
}

// Runs a routine to its next wait. Ends (and frees) it when it finishes, throws or was stopped.
void resume(RoutineId id) {
    RoutineEntry* entry = findRoutine(id);
    if (!entry || entry->cancelled || entry->running) return;
    auto* owner = static_cast<Component*>(Object::resolve(entry->owner));
    Routine::Handle handle = entry->handle;
    entry->running = true;
    handle.resume();
    entry = findRoutine(id);  // the list may have grown while it ran
    entry->running = false;
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& error) {
            Debug::LogError((owner ? owner->describe() : std::string("routine")) + ": routine: " + error.what());
        }
        entry->cancelled = true;
    }
    if (handle.done()) entry->cancelled = true;
}

void freeEndedRoutines() {
    auto& list = engineState().routines;
    bool any = false;
    // Destroying a frame runs its locals' destructors, which may touch this list.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].cancelled && !list[i].running && list[i].handle) {
            Routine::Handle h = list[i].handle;
            list[i].handle = {};
            h.destroy();
            any = true;
        }
    if (any) std::erase_if(list, [](const RoutineEntry& r) { return !r.handle && !r.running; });
}

void resumeDueRoutines() {
    std::vector<RoutineId> due;
    auto& routines = engineState().routines;
    // A wait condition may start routines, so the list is walked by index and entries copied.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        if (routines[i].cancelled || routines[i].running) continue;
        RoutineId id = routines[i].id;
        Routine::Handle handle = routines[i].handle;
        auto* owner = static_cast<Component*>(Object::resolve(routines[i].owner));
        bool ready = false;
        Engine::guard(owner, "routine wait", [&] { ready = isDue(handle.promise().wait); });
        if (ready) due.push_back(id);
    }
    for (RoutineId id : due) resume(id);
    freeEndedRoutines();
}

}  // namespace

void EngineAccess::cancelRoutinesOf(const Component& c) {
    bool any = false;
    for (RoutineEntry& r : engineState().routines)
        if (r.owner == c.handle()) r.cancelled = any = true;
    // Frames are freed at once (a running one when it next suspends), so their locals end now.
    if (any) freeEndedRoutines();
}

RoutineId Component::StartCoroutine(Routine routine) {
    EngineState& e = engineState();
    Routine::Handle handle = routine.release();
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) {
        handle.destroy();
        Debug::LogError(describe() + ": a routine cannot start while the object is inactive");
        return {};
    }
    RoutineId id{e.nextRoutineId++};
    e.routines.push_back({id, handle, this->handle()});
    resume(id);
    freeEndedRoutines();
    return id;
}

void Component::StopCoroutine(RoutineId id) {
    if (RoutineEntry* r = findRoutine(id); r && r->owner == handle()) r->cancelled = true;
    freeEndedRoutines();
}

void Component::StopAllCoroutines() {
    EngineAccess::cancelRoutinesOf(*this);
    invokes_.clear();
    freeEndedRoutines();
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
    if (--e.batchDepth > 0) return;
    std::vector<Component*> created;
    for (Handle h : e.batchCreated)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) created.push_back(c);
    e.batchCreated.clear();
    std::stable_sort(created.begin(), created.end(), runsBefore);
    std::vector<Handle> handles;
    for (Component* c : created) handles.push_back(c->handle());
    for (Handle h : handles)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) EngineAccess::wake(*c);
}

// ---- time ----

float Time::deltaTime() {
    const EngineState& e = engineState();
    return e.inFixedStep ? fixedDeltaTime : e.deltaTime;
}
float Time::unscaledDeltaTime() { return engineState().unscaledDeltaTime; }
double Time::time() { return engineState().time; }
double Time::realtimeSinceStartup() { return engineState().realTime; }
float Time::timeScale() { return engineState().timeScale; }
void Time::setTimeScale(float scale) { engineState().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return engineState().frameCount; }

// ---- the frame ----

void Engine::addModule(EngineModule& module) { engineState().modules.push_back(&module); }
std::size_t Engine::updatingComponentCount() { return engineState().updates.size(); }

namespace {

void advanceClocks(float realSeconds) {
    EngineState& e = engineState();
    ++e.frameCount;
    e.unscaledDeltaTime = realSeconds;
    e.deltaTime = realSeconds * e.timeScale;
    e.realTime += realSeconds;
    e.time += e.deltaTime;
    e.fixedAccumulator += e.deltaTime;
}

void runFixedSteps() {
    EngineState& e = engineState();
    while (e.fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
        e.fixedAccumulator -= Time::fixedDeltaTime;
        e.inFixedStep = true;
        for (EngineModule* m : e.modules) m->beforeFixedStep();
        e.fixedUpdates.run([](Component& c) { Engine::guard(&c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (EngineModule* m : e.modules) m->fixedStep(Time::fixedDeltaTime);
        e.inFixedStep = false;
    }
}

void runStarts() {
    EngineState& e = engineState();
    std::vector<Component*> starting;
    for (Handle h : e.startQueue)
        if (auto* c = static_cast<Component*>(Object::resolve(h))) starting.push_back(c);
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
    std::erase_if(e.delayedDestroys, [&](const auto& entry) {
        if (e.time < entry.second) return false;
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
        queue.swap(e.destroyQueue);
        for (Handle h : queue) {
            Object* target = Object::resolve(h);
            if (auto* o = dynamic_cast<GameObject*>(target))
                EngineAccess::destroyObjectNow(*o);
            else if (auto* c = dynamic_cast<Component*>(target))
                EngineAccess::destroyComponentNow(*c);
        }
    }
    freeEndedRoutines();
}

void Engine::frame(float realSeconds) {
    EngineState& e = engineState();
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
    resumeDueRoutines();
    // 6 LateUpdate
    e.lateUpdates.run([](Component& c) { guard(&c, "LateUpdate", [&] { c.LateUpdate(); }); });
    // 7 end of frame: destroys, then a requested scene load
    runDestroys();
    applySceneLoads();
    for (EngineModule* m : e.modules) m->endFrame();
}

}  // namespace wl
