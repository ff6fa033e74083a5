#include "platform/SdkCallbacks.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"

namespace platform {
namespace {
struct Answer {
    const void* owner;
    std::function<void()> fn;
    double due;
    long postedFrame;
};
struct Queue {
    std::vector<Answer> answers;
    engine::Engine* hooked = nullptr;
    int hook = 0;
    bool held = false;
};
Queue& queue() {
    static Queue q;
    return q;
}

void deliverDue() {
    Queue& q = queue();
    if (q.held) return;
    const double now = engine::Time::state().unscaledTime;
    const long frame = engine::Time::frameCount();
    // One due answer at a time, taken out of the queue before it runs: an answer may post further
    // answers (they wait for a later frame) or cancel those of an SDK that goes away.
    for (;;) {
        auto it = std::find_if(q.answers.begin(), q.answers.end(),
                               [&](const Answer& a) { return a.postedFrame < frame && a.due <= now + 1e-9; });
        if (it == q.answers.end() || q.held) return;
        std::function<void()> fn = std::move(it->fn);
        q.answers.erase(it);
        fn();
    }
}

void ensureHook() {
    Queue& q = queue();
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // A new engine is a new process: its frame hooks start empty and the old answers are gone.
        engine::StaticReset::add([] { queue() = Queue{}; });
    }
    if (!engine::Engine::hasCurrent()) return;
    engine::Engine* current = &engine::Engine::current();
    if (q.hooked == current && q.hook) return;
    q.hooked = current;
    q.hook = current->addFrameHook(deliverDue);
}
}  // namespace

void SdkCallbacks::post(const void* owner, std::function<void()> answer, float delaySeconds) {
    ensureHook();
    queue().answers.push_back({owner, std::move(answer), engine::Time::state().unscaledTime + delaySeconds,
                               engine::Time::frameCount()});
}

void SdkCallbacks::cancel(const void* owner) {
    std::erase_if(queue().answers, [owner](const Answer& a) { return a.owner == owner; });
}

void SdkCallbacks::setHeld(bool held) { queue().held = held; }
bool SdkCallbacks::held() { return queue().held; }
size_t SdkCallbacks::pending() { return queue().answers.size(); }

void SdkCallbacks::reset() {
    Queue& q = queue();
    if (q.hook && engine::Engine::hasCurrent() && &engine::Engine::current() == q.hooked)
        engine::Engine::current().removeFrameHook(q.hook);
    q = Queue{};
}

}  // namespace platform
