/*
 * Ties a listener's removal callback to a weak reference on its publisher. Destruction and move
 * assignment both go through reset, so the callback runs at most once.
 */
#include "engine/Subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(std::weak_ptr<const void> publisher, std::function<void()> remove)
    : publisher_(std::move(publisher)), remove_(std::move(remove)) {}

Subscription::Subscription(Subscription&& other) noexcept
    : publisher_(std::move(other.publisher_)), remove_(std::move(other.remove_)) {
    // A moved-from std::function may still hold a target, so it is emptied explicitly.
    other.remove_ = nullptr;
    other.publisher_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        publisher_ = std::move(other.publisher_);
        remove_ = std::move(other.remove_);
        other.remove_ = nullptr;
        other.publisher_.reset();
    }
    return *this;
}

Subscription::~Subscription() { reset(); }

void Subscription::reset() {
    // Emptied before the call, so a nested reset finds nothing to remove.
    auto remove = std::move(remove_);
    remove_ = nullptr;
    const bool live = !publisher_.expired();
    publisher_.reset();
    if (remove && live) remove();
}

}  // namespace engine
