#pragma once
#include "engine/StaticReset.h"

namespace engine {

// The process-wide session values of one class, kept in one struct whose member initializers are their
// starting values. The holder registers its own reset, once: every new engine (a test, a scenario restart)
// assigns S{} to it. Members are reached directly; a class that publishes a value under its own name binds
// a static reference to it, so callers keep that name:
//   struct Session { bool isPauseOn = false; int retries = 0; };
//   static inline engine::SessionValues<Session> session;
//   static inline bool& isPauseOn = session.isPauseOn;
template <class S>
struct SessionValues : S {
    SessionValues() {
        StaticReset::add([this] { static_cast<S&>(*this) = S{}; });
    }
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;
};

}  // namespace engine
