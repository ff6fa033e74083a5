/*
 * Holds a label's data as plain public fields with defaults; there is no setter here, so writing a
 * field notifies no listener.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A UI text label.
class Text : public Component {
  public:
    static void describe(engine::TypeBuilder<Text>& t);
    std::string text;
    Color color{0, 0, 0, 1};
    int fontSize = 40;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

}  // namespace engine
