#pragma once
#include <functional>
#include <map>

#include "engine/Component.h"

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
    int addListener(std::function<void(float)> fn);
    void removeListener(int id);

    float value_ = 0;

  private:
    std::map<int, std::function<void(float)>> listeners_;
    int next_ = 0;
};

}  // namespace engine
