#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"
#include "engine/ui/Button.h"

namespace engine {

// An on/off switch. setIsOn fires the value-changed listeners when the value changes, whether the change
// comes from a tap or from code; setIsOnWithoutNotify changes it silently (used to show a stored value).
class Toggle : public Component {
  public:
    static void describe(engine::TypeBuilder<Toggle>& t);
    bool interactable = true;
    std::vector<PersistentCall> onValueChangedCalls;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    // A listener stays as long as the subscription.
    Subscription addListener(std::function<void(bool)> fn);
    bool click();

    bool isOn_ = false;

  private:
    std::map<int, std::function<void(bool)>> listeners_;
    int next_ = 0;
    SubscriptionLife life_;
};

}  // namespace engine
