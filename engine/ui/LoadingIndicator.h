#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/SingleInstance.h"
#include "engine/Subscription.h"

namespace engine {

class GameObject;

// The "Loading..." sign the player sees the moment a tap starts something that takes a while: a new screen
// (shown by itself right before every whole-screen load, and put on the screen at once through the
// presenter's present hook), or a timed wait of a screen (show() / hide()). It goes away on the first
// frame after the new screen has started, when hide() is called, or after `longestShow` seconds.
//
// One lives in the persistent scene (the Preloader's object "LoadingIndicator"); a second copy removes
// itself. Without one, show() and hide() do nothing.
class LoadingIndicator : public Component, public SingleInstance<LoadingIndicator> {
  public:
    static void describe(TypeBuilder<LoadingIndicator>& t);

    GameObject* view = nullptr;  // what is shown and hidden (the sign itself)
    float longestShow = 10;      // seconds (unscaled) after which the sign goes away by itself

    // Shows the sign at once (a screen waits before it moves on); `why` goes to the log.
    static void show(const std::string& why);
    static void hide();
    static bool isShowing();

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void display(const std::string& why);
    void conceal();
    bool showing_ = false;
    bool loaded_ = false;  // a new screen has been built since the sign appeared
    double shownAt_ = 0;
    engine::Subscription startingListener_;
    engine::Subscription loadedListener_;
};

}  // namespace engine
