#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A routine is a coroutine run by the frame loop on behalf of a scene object. Inside it:
//   co_await nextFrame();                 resume on the next frame
//   co_await waitSeconds(2);              scaled game time
//   co_await waitSecondsRealtime(2);      unscaled time
//   co_await waitUntil([&]{ return x; }); checked once per frame
//   co_await otherRoutine();              runs the nested routine to its end first
// A routine dies with its owner object (and stops when the owner is deactivated).
class Routine {
  public:
    struct State {
        std::function<bool()> ready;  // when set, the routine resumes once it returns true
        bool done = false;
        bool cancelled = false;
    };

    struct promise_type {
        std::shared_ptr<State> state = std::make_shared<State>();
        // A nested routine handed over to the scheduler by the awaiter below.
        std::coroutine_handle<promise_type> pendingChild;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            state->done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another routine: the child is handed to the scheduler and the parent
    // waits until it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> parent) {
            auto& pp = parent.promise();
            auto childState = child.promise().state;
            pp.state->ready = [childState] { return childState->done || childState->cancelled; };
            pp.pendingChild = child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{release()}; }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable that resumes when the predicate holds (checked once per frame, first on the next frame).
// The predicate is moved out when the routine suspends: g++ 12 can destroy the temporary awaitable of a
// co_await expression twice, which is harmless only while it holds nothing.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().state->ready = std::move(predicate); }
    void await_resume() const noexcept {}
};

WaitUntil nextFrame();
WaitUntil waitSeconds(float seconds);
WaitUntil waitSecondsRealtime(float seconds);
// g++ 12 destroys a temporary closure inside a co_await expression twice. A predicate written in the
// co_await itself must therefore capture by reference ([&], trivially destructible); a predicate that owns
// something (captures a shared_ptr by value) must be a named local passed as an lvalue.
template <class F>
WaitUntil waitUntil(F&& predicate) {
    static_assert(
        std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>,
        "waitUntil: a temporary predicate must capture by reference; name it first if it owns values");
    return WaitUntil{std::function<bool()>(predicate)};
}

}  // namespace engine
