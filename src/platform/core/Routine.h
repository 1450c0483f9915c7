#pragma once
// Timed routines: C++20 coroutines started by a component and owned by it.
//   Routine Blink() { co_await Seconds(0.5f); light->setEnabled(false); }
// Waits are named by when they resume and which clock they use. A relative wait becomes an
// absolute target once, when the routine suspends. The engine's scheduler owns every frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace wl {

struct Wait {
    enum class Kind { NextFrame, GameTime, RealTime, Until };
    Kind kind = Kind::NextFrame;
    double target = 0;          // seconds on the kind's clock
    std::uint64_t frame = 0;    // the frame in which the routine suspended
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the frame to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine, for StopCoroutine. 0 is no routine.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

namespace detail {
void suspendFor(Wait& wait, Wait::Kind kind, double seconds);
void suspendNextFrame(Wait& wait);
}  // namespace detail

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendNextFrame(h.promise().wait); }
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of game time (scaled; stopped while the time scale is 0) have passed.
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendFor(h.promise().wait, Wait::Kind::GameTime, seconds); }
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendFor(h.promise().wait, Wait::Kind::RealTime, seconds); }
    void await_resume() const noexcept {}
    float seconds;
};

// Goes on at once when the condition holds, else resumes on the first later frame where it does.
// GCC 12 destroys a lambda temporary written inside a co_await expression twice; one that
// captures only `this`, pointers or numbers does not mind, but one holding a shared_ptr or a
// string must be named first:  auto arrived = [request] { return request->done(); };
//                             co_await Until(arrived);
struct Until {
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        Wait& w = h.promise().wait;
        w.kind = Wait::Kind::Until;
        w.until = std::move(condition);
    }
    void await_resume() const noexcept {}
    std::function<bool()> condition;
};

}  // namespace wl
