/*
 * Runs coroutines from one wait to the next. start puts a routine in a slot and runs it at once;
 * after each stretch resume either frees the slot or queues a ticket by the kind of wait, and
 * resumeDue gathers the due tickets and resumes them in start order. Slots are reused, so ids and
 * tickets carry a generation that exposes stale ones. Routine code and its destructors may start
 * or stop routines, so no reference into slots_ may be relied on across a resume or a destroy.
 */
#include "platform/core/internal/Scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/internal/EngineState.h"

namespace wl {

Scheduler& scheduler() {
    static Scheduler instance;
    return instance;
}

namespace {
// A wait's target within a nanosecond counts as reached: frame times do not add up exactly.
constexpr double kDueTolerance = 1e-9;

}  // namespace

// The generation fills the upper 32 bits and slot + 1 the lower, which keeps 0 free for no
// routine: slot 2 in generation 1 gives 0x100000003.
RoutineId Scheduler::idOf(std::uint32_t slot, std::uint32_t generation) {
    return RoutineId{(static_cast<std::uint64_t>(generation) << 32) | (slot + 1ULL)};
}

const Scheduler::Slot* Scheduler::slotOf(RoutineId id) const {
    if (!id) return nullptr;
    // Undoes the + 1 of idOf. A lower half of 0 wraps to a huge index, which the bounds check
    // turns away.
    const std::uint64_t index = (id.value & 0xffffffffULL) - 1;
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.live && s.generation == (id.value >> 32) ? &s : nullptr;
}

Scheduler::Slot* Scheduler::slotOf(RoutineId id) {
    return const_cast<Slot*>(static_cast<const Scheduler*>(this)->slotOf(id));
}

// Whether the ticket's routine is still the one waiting in that slot. A changed generation means
// the slot was freed since, and a running routine must not be resumed again.
bool Scheduler::current(const Ticket& t) const {
    const Slot& s = slots_[t.slot];
    return s.live && s.generation == t.generation && !s.cancelled && !s.running;
}

RoutineId Scheduler::start(const Component& owner, Routine::Handle handle) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.handle = handle;
    s.owner = owner.handle();
    // The address serves only for comparison and as the map key; log lines go through the handle,
    // which may resolve to null.
    s.ownerKey = &owner;
    // Kept through all later waits, so it ranks routines by when they started and not by when they
    // last suspended.
    s.order = nextOrder_++;
    s.live = true;
    s.cancelled = s.running = false;
    routinesOf_[&owner].push_back(slot);
    // Taken before the first run: a routine that finishes there raises its slot's generation, and
    // s may dangle once slots_ has grown.
    const RoutineId id = idOf(slot, s.generation);
    resume(slot);
    return id;
}

// Does nothing for a stale id, another component's routine or one already cancelled.
void Scheduler::stop(RoutineId id, const Component& owner) {
    if (const Slot* s = slotOf(id); s && s->ownerKey == &owner && !s->cancelled)
        cancel(static_cast<std::uint32_t>(s - slots_.data()));
}

void Scheduler::stopAllOf(const Component& owner) {
    // Ending a routine runs its locals' destructors, which may start or stop routines: the owner's
    // slots are taken afresh until none is left to stop, each time in slot order.
    for (;;) {
        auto it = routinesOf_.find(&owner);
        if (it == routinesOf_.end()) return;
        // A running routine is only marked and stays in the owner's list, so leaving marked ones
        // out is what lets the loop end.
        std::vector<std::uint32_t> open;
        for (std::uint32_t slot : it->second)
            if (!slots_[slot].cancelled) open.push_back(slot);
        if (open.empty()) return;
        std::sort(open.begin(), open.end());
        // Checked again for each slot, since ending an earlier one may have freed this slot or
        // given it to a new routine.
        for (std::uint32_t slot : open)
            if (slots_[slot].live && slots_[slot].ownerKey == &owner && !slots_[slot].cancelled) cancel(slot);
    }
}

bool Scheduler::isLive(RoutineId id) const {
    const Slot* s = slotOf(id);
    return s && !s->cancelled;
}

// Runs a routine to its next wait; ends it when it finishes, throws or was stopped meanwhile.
void Scheduler::resume(std::uint32_t slot) {
    Routine::Handle handle = slots_[slot].handle;
    slots_[slot].running = true;
    handle.resume();
    Slot& s = slots_[slot];  // the slots may have grown while it ran
    s.running = false;
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& error) {
            auto* owner = static_cast<Component*>(Object::resolve(s.owner));
            Debug::LogError((owner ? owner->describe() : std::string("routine")) + ": routine: " + error.what());
        }
        s.cancelled = true;
    }
    if (handle.done() || s.cancelled)
        release(slot);
    else
        enqueue(slot);
}

void Scheduler::enqueue(std::uint32_t slot) {
    const Slot& s = slots_[slot];
    const Wait& wait = s.handle.promise().wait;
    const Ticket ticket{slot, s.generation, s.order};
    switch (wait.kind) {
        case Wait::Kind::NextFrame: nextFrame_.push_back({wait.frame, ticket}); break;
        case Wait::Kind::GameTime: gameTime_.incoming.push_back({wait.target, wait.frame, ticket}); break;
        case Wait::Kind::RealTime: realTime_.incoming.push_back({wait.target, wait.frame, ticket}); break;
        case Wait::Kind::Until: conditions_.push_back(ticket); break;
    }
}

// A coroutine may not be destroyed while it executes, so a running one is only marked and resume
// releases it once it suspends.
void Scheduler::cancel(std::uint32_t slot) {
    if (slots_[slot].running)
        slots_[slot].cancelled = true;  // ends when it next suspends
    else
        release(slot);
}

void Scheduler::release(std::uint32_t slot) {
    Slot& s = slots_[slot];
    const Routine::Handle handle = s.handle;
    if (auto it = routinesOf_.find(s.ownerKey); it != routinesOf_.end()) {
        std::vector<std::uint32_t>& slots = it->second;
        // The last entry fills the gap, so the list loses its order; stopAllOf sorts for that
        // reason.
        if (auto at = std::find(slots.begin(), slots.end(), slot); at != slots.end()) {
            *at = slots.back();
            slots.pop_back();
        }
        if (slots.empty()) routinesOf_.erase(it);
    }
    // The slot is cleared and handed back before the coroutine is destroyed, because a destructor
    // may start a routine that takes this very slot.
    s.handle = {};
    s.ownerKey = nullptr;
    s.live = s.cancelled = s.running = false;
    // Makes the old id and any ticket still queued stale, so the queues need not be searched.
    ++s.generation;
    freeSlots_.push_back(slot);
    // Its locals' destructors run now, and may start or stop routines.
    if (handle) handle.destroy();
}

// Waits of earlier frames whose time has come; waits begun in this frame wait at least a frame.
void Scheduler::TimedQueue::takeDue(double now, std::uint64_t frame, std::vector<Ticket>& due) {
    // A min-heap: the first due (and among equals the first started) on top.
    const auto laterDue = [](const Timed& a, const Timed& b) {
        // The heap functions keep the greatest element on top, so the comparison is reversed: of
        // targets 5.0 and 3.0, the 3.0 comes up first.
        return a.target != b.target ? a.target > b.target : a.ticket.order > b.ticket.order;
    };
    // Entries are appended as routines suspend, so those of earlier frames come first and the scan
    // can stop at the first from this frame.
    auto earlier = std::find_if(incoming.begin(), incoming.end(), [frame](const Timed& t) { return t.frame >= frame; });
    for (auto it = incoming.begin(); it != earlier; ++it) {
        heap.push_back(*it);
        std::push_heap(heap.begin(), heap.end(), laterDue);
    }
    incoming.erase(incoming.begin(), earlier);
    // A target of 2.0 is already due at 1.9999999995, which lies within the tolerance.
    while (!heap.empty() && heap.front().target <= now + kDueTolerance) {
        due.push_back(heap.front().ticket);
        std::pop_heap(heap.begin(), heap.end(), laterDue);
        heap.pop_back();
    }
}

// Conditions are asked every frame, also those of routines that began waiting in this frame.
void Scheduler::takeDueConditions(std::vector<Ticket>& due) {
    // The walk uses checking_ because a condition may itself start a routine that adds to
    // conditions_.
    checking_.swap(conditions_);
    conditions_.clear();
    for (const Ticket& t : checking_) {
        if (!current(t)) continue;
        // Stays false when the condition throws a std::exception, so the routine keeps waiting and
        // is asked again next time.
        bool ready = false;
        try {
            ready = slots_[t.slot].handle.promise().wait.until();
        } catch (const std::exception& error) {
            auto* owner = static_cast<Component*>(Object::resolve(slots_[t.slot].owner));
            Engine::logFailure(owner, "routine wait", error);
        }
        if (ready)
            due.push_back(t);
        else
            conditions_.push_back(t);
    }
    checking_.clear();
}

void Scheduler::resumeDue() {
    std::vector<Ticket> due;
    // The member only lends its storage, which saves allocating a new list on each call.
    due.swap(due_);
    due.clear();
    auto earlier = std::find_if(nextFrame_.begin(), nextFrame_.end(),
                                [&](const FrameTicket& t) { return t.frame >= Time::frameCount(); });
    for (auto it = nextFrame_.begin(); it != earlier; ++it) due.push_back(it->ticket);
    nextFrame_.erase(nextFrame_.begin(), earlier);
    gameTime_.takeDue(Time::time(), Time::frameCount(), due);
    realTime_.takeDue(Time::realtimeSinceStartup(), Time::frameCount(), due);
    takeDueConditions(due);
    // Merges the four sources into start order: a timed routine with order 2 runs before a
    // next-frame one with order 4.
    const auto byStart = [](const Ticket& a, const Ticket& b) { return a.order < b.order; };
    if (!std::is_sorted(due.begin(), due.end(), byStart)) std::sort(due.begin(), due.end(), byStart);
    // Asked again at each turn, since a routine resumed earlier in this loop may have stopped this
    // one.
    for (const Ticket& t : due)
        if (current(t)) resume(t.slot);
    due.swap(due_);
}

// The slots are moved out and every queue emptied before any coroutine is destroyed, so
// destructors that start or stop routines work on the fresh, empty lists and not on the one being
// walked.
void Scheduler::reset() {
    std::vector<Slot> ended;
    ended.swap(slots_);
    freeSlots_.clear();
    routinesOf_.clear();
    nextFrame_.clear();
    gameTime_.clear();
    realTime_.clear();
    conditions_.clear();
    checking_.clear();
    due_.clear();
    for (Slot& s : ended)
        if (s.live && s.handle) s.handle.destroy();
}

}  // namespace wl
