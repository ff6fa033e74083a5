#pragma once
#include <functional>
#include <memory>

namespace engine {

// A listener added to a publisher (the messenger, the engine's scene events, a button, ...), as long as
// this object lives: destroying it, reset() or assigning another subscription removes the listener. It
// is move-only; a moved subscription keeps the listener. Held as a member of the listener's owner, it
// removes the listener with the owner, so nothing calls into a destroyed object. When the publisher is
// gone first, destroying the subscription does nothing.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<const void> publisher, std::function<void()> remove);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Removes the listener now (nothing when there is none).
    void reset();
    // Gives the listener the publisher's whole life: for a listener that the publisher's own object adds
    // for itself (a control built with its action), which nothing else owns.
    void detach() && {
        remove_ = nullptr;
        publisher_.reset();
    }
    // A listener is held and its publisher lives.
    bool active() const { return remove_ && !publisher_.expired(); }
    explicit operator bool() const { return active(); }

  private:
    std::weak_ptr<const void> publisher_;
    std::function<void()> remove_;
};

// The life of a publisher, which its subscriptions watch; a member of the publisher, made before any
// listener is added. renew() ends every earlier subscription at once (a table of listeners that is
// cleared for a new engine), so an old subscription never removes a listener added later.
class SubscriptionLife {
  public:
    SubscriptionLife() = default;
    SubscriptionLife(const SubscriptionLife&) = delete;
    SubscriptionLife& operator=(const SubscriptionLife&) = delete;

    Subscription subscription(std::function<void()> remove) const {
        return Subscription(token_, std::move(remove));
    }
    void renew() { token_ = std::make_shared<char>(); }

  private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

}  // namespace engine
