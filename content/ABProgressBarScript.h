#pragma once
#include "engine/Component.h"
#include "engine/Messenger.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace content {

// A fill bar for a running download. It fills quickly to 0.8, then follows currentDownloadProgress in steps
// to 1. While enabled it resets on "ProgressReset" and runs its own stall check (2 s after being enabled,
// then every 5 s): a progress that has not moved since the last check, and is neither 0, 1 nor -1,
// cancels the download ("CancelDownload" with "yes", then "NoInternet").
class ABProgressBarScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<ABProgressBarScript>& t);
    static constexpr float firstCheckDelay = 2.0f;
    static constexpr float checkInterval = 5.0f;

    engine::Image* imageComp = nullptr;
    engine::RectTransform* rectComponent = nullptr;
    float speed = 200.0f;  // fill units per second while below 0.8
    float currentDownloadProgress = 0.0f;
    float tempDownloadProgress = 0.0f;  // the progress at the last stall check
    int storyNumber = 0;

    void start() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    void onProgressReset(const std::string& s);
    void checkProgress();
    float fill() const;

  private:
    engine::Image* image();
    void stopCheck();

    engine::Subscription resetListener_;
    unsigned long checkCall_ = 0;
};

}  // namespace content
