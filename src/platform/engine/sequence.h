#pragma once
// Timed sequences: C++20 coroutines run by the frame loop on behalf of a scene
// object. A sequence suspends on a wait and ends when its object is deactivated
// or destroyed.
//
//   Sequence Blink() {
//       co_await WaitSeconds(0.5f);     // scaled game time
//       co_await WaitRealtime(1.0f);    // real time, ignores the time scale
//       co_await WaitFrame();           // the next frame
//       co_await WaitEndOfFrame();      // after this frame's rendering
//       co_await OtherSequence();       // runs another sequence to its end
//   }
#include <coroutine>
#include <exception>
#include <utility>

namespace Platform {

enum class WaitKind { None, ScaledSeconds, RealSeconds, Frame, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;        // game or real time at which the wait is over
    long long frame = 0;     // frame in which the wait began
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;   // a nested sequence being awaited
        std::coroutine_handle<promise_type> parent;
        bool begun = false;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _handle(h) {}
    Sequence(Sequence&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(Handle awaiting) noexcept {
        awaiting.promise().child = _handle;
        _handle.promise().parent = awaiting;
        awaiting.promise().wait = {};
    }
    void await_resume() noexcept {}

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// The waits. Each records itself in the awaiting coroutine's promise; the
// scheduler checks it every frame.
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace Platform
