#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/TypeRegistry.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace services {

// The house ad of the end screen: one stored picture per visit, rotating through the cached ones
// (KiteCaching), and its link opened on a tap (web links only). The container is hidden when there is
// nothing to show: no picture handled in this run, or the current picture's file is missing.
class KiteHeadImage : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<KiteHeadImage>& t);
    engine::GameObject* kiteObject = nullptr;  // scene field
    engine::RawImage* kiteImage = nullptr;
    std::string kiteClickURL;
    bool externalLinkclicked = false;

    void onEnable() override;
    void start() override;
    void onApplicationFocus(bool focused) override;

    void showKite();
    void OpenURL();

  private:
    void hideContainer();
    int shownIndex_ = -1;
};

}  // namespace services
