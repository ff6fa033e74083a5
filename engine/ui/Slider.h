#pragma once
#include <functional>
#include <map>

#include "engine/Component.h"
#include "engine/Subscription.h"

namespace engine {

// A value between minValue and maxValue, shown as a bar.
class Slider : public Component {
  public:
    static void describe(engine::TypeBuilder<Slider>& t);
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;
    // A listener stays as long as the subscription.
    Subscription addListener(std::function<void(float)> fn);

    float value_ = 0;

  private:
    std::map<int, std::function<void(float)>> listeners_;
    int next_ = 0;
    SubscriptionLife life_;
};

}  // namespace engine
