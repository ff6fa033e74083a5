#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/VideoOverlay.h"

namespace platform {

// Local rewarded-video SDK: remembers the consent and the start-up it was given, and plays a rewarded
// video as the full-screen trailer overlay. A video watched to its end reports the reward of its
// placement, then the close; a video closed early reports only the close. With no fill no video is
// available; a show error reports a show failure and nothing plays.
class LocalMediationSdk : public MediationSdk {
  public:
    enum class Fill { Fill, NoFill, ShowError };

    int consent = -1;  // -1 never told, 0 refused, 1 given
    Fill fill = Fill::Fill;
    // How the player ends a video (the overlay waits for the close control by default).
    VideoOverlay::Ending ending = VideoOverlay::Ending::Player;

    ~LocalMediationSdk() override;

    void setConsent(bool given) override;
    void setUserId(const std::string& userId) override;
    void init(const std::string& applicationKey) override;
    void validateIntegration() override;
    void setAdaptersDebug(bool on) override;
    void onApplicationPause(bool paused) override;
    bool isRewardedVideoAvailable() const override;
    void showRewardedVideo(const std::string& placement) override;
    engine::Subscription addListener(Listener listener) override;

    const std::string& userId() const { return userId_; }
    bool initialised() const { return !applicationKey_.empty(); }
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    void record(const std::string& call);
    template <class F>
    void notify(F Listener::*member, auto&&... args);

    std::string userId_;
    std::string applicationKey_;
    std::vector<std::string> calls_;
    std::map<int, Listener> listeners_;
    int nextListener_ = 0;
    engine::SubscriptionLife life_;
};

}  // namespace platform
