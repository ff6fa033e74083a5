#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {

class GameObject;

// A call bound in scene data: an operation of a component type on a target object, with its arguments.
struct PersistentCall {
    GameObject* target = nullptr;
    std::string type;
    std::string method;
    std::vector<std::string> args;
};

// Invokes bound calls; logs the reason when a call cannot be made.
void invokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& where);

// A tappable button. Its scene-bound calls run first, then listeners added at run time, in order.
class Button : public Component {
  public:
    static void describe(engine::TypeBuilder<Button>& t);
    bool interactable = true;
    std::vector<PersistentCall> onClick;

    // A listener stays as long as the subscription.
    Subscription addListener(std::function<void()> fn);
    // A tap: ignored unless the button is active, enabled and interactable. Returns whether it acted.
    bool click();
    // A tap that acted shows the button pressed for the frame that follows it and at least `pressedFor`
    // seconds (unscaled), so the player sees which control took the tap even when the press itself was
    // too short to be seen, and while the tap's work is still under way.
    static constexpr float pressedFor = 0.15f;
    bool showsPressed() const;

    // The sound clip every tap that acts plays, on buttons and toggles alike (none when empty).
    static inline std::string clickSound;

  private:
    std::map<int, std::function<void()>> listeners_;
    int next_ = 0;
    SubscriptionLife life_;
    double pressedAt_ = -1;
    long pressedFrame_ = -1;
};

}  // namespace engine
