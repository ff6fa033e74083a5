#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {

class Text;

// A choice among options; captionText (if bound) shows the selected option.
class Dropdown : public Component {
  public:
    static void describe(engine::TypeBuilder<Dropdown>& t);
    std::vector<std::string> options;
    Text* captionText = nullptr;
    bool interactable = true;

    int value() const { return value_; }
    void setValue(int index);
    void refreshShownValue();
    // A listener stays as long as the subscription.
    Subscription addListener(std::function<void(int)> fn);
    void onEnable() override { refreshShownValue(); }

    int value_ = 0;

  private:
    std::map<int, std::function<void(int)>> listeners_;
    int next_ = 0;
    SubscriptionLife life_;
};

}  // namespace engine
