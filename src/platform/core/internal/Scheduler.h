#pragma once
// The routine scheduler. Each started routine holds a slot; a routine waiting for a time sits in
// a queue ordered by when it is due, one waiting for the next frame in a list of the frame it
// suspended in, one waiting for a condition in the list of conditions checked each frame. The
// routines due in a frame resume in the order they were started.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace wl {

class Component;

class Scheduler {
public:
    // Runs the routine to its first wait; it then belongs to `owner`.
    RoutineId start(const Component& owner, Routine::Handle handle);
    // Ends one routine of `owner` (a running one when it next suspends).
    void stop(RoutineId id, const Component& owner);
    void stopAllOf(const Component& owner);
    // Started and neither finished nor stopped.
    bool isLive(RoutineId id) const;
    // Frame stage 5.
    void resumeDue();
    // A new process: every routine's frame is destroyed.
    void reset();

private:
    struct Slot {
        Routine::Handle handle;
        Handle owner;
        const Component* ownerKey = nullptr;
        std::uint64_t order = 0;  // start order
        std::uint32_t generation = 1;
        bool live = false;
        bool cancelled = false;
        bool running = false;
    };
    struct Ticket {
        std::uint32_t slot;
        std::uint32_t generation;
        std::uint64_t order;
    };
    struct Timed {
        double target;
        std::uint64_t frame;
        Ticket ticket;
    };
    struct FrameTicket {
        std::uint64_t frame;
        Ticket ticket;
    };
    // A clock's waits: those of earlier frames in a heap by due time, this frame's aside.
    struct TimedQueue {
        std::vector<Timed> heap;
        std::vector<Timed> incoming;
        void takeDue(double now, std::uint64_t frame, std::vector<Ticket>& due);
        void clear() {
            heap.clear();
            incoming.clear();
        }
    };

    static RoutineId idOf(std::uint32_t slot, std::uint32_t generation);
    Slot* slotOf(RoutineId id);
    const Slot* slotOf(RoutineId id) const;
    bool current(const Ticket& t) const;
    void resume(std::uint32_t slot);
    void enqueue(std::uint32_t slot);
    void cancel(std::uint32_t slot);
    void release(std::uint32_t slot);
    void takeDueConditions(std::vector<Ticket>& due);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    // The slots of each owner's routines, so that stopping an owner's looks at its own only.
    std::unordered_map<const Component*, std::vector<std::uint32_t>> routinesOf_;
    std::uint64_t nextOrder_ = 1;
    std::vector<FrameTicket> nextFrame_;
    TimedQueue gameTime_, realTime_;
    std::vector<Ticket> conditions_, checking_;
    std::vector<Ticket> due_;  // kept between frames so that a frame allocates nothing
};

Scheduler& scheduler();

}  // namespace wl
