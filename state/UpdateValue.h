#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class Text;
}

namespace state {

// A balance label: shows the coin, hint or move balance in the Text of its object and follows
// "ValueUpdate" while enabled.
class UpdateValue : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<UpdateValue>& t);
    enum class ValueType : int { Coin = 0, Hint = 1, Passes = 2 };

    ValueType type = ValueType::Coin;
    // The event kind this label follows: "coins", "hints" or "passes" (set when enabled).
    std::string s_type;

    void onEnable() override;
    void onDisable() override;

  private:
    void show(int value);
    void onValueUpdate(const std::string& kind, int value);
    engine::Text* label();

    engine::Subscription listener_;
    bool warnedNoText_ = false;
};

}  // namespace state
