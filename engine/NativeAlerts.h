#pragma once
#include <string>
#include <vector>

namespace engine {

// A native alert: title, message and one button. Non-blocking: show() returns at once; the presenter
// draws the open alerts and dismisses them.
struct NativeAlert {
    std::string title;
    std::string message;
    std::string button;
};

class NativeAlerts {
  public:
    static void show(const std::string& title, const std::string& message, const std::string& button = "OK");
    static const std::vector<NativeAlert>& open();
    static const std::vector<NativeAlert>& history();
    static void dismissTop();
    static void reset();
};

}  // namespace engine
