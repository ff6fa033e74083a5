#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/TypeRegistry.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace services {

// An also-play tile of the story list (slot 1, 2 or 3). Its picture, link and campaign come from the
// remote configuration (OrriDynamic's promotion slots); the tile shows its slot's picture, hides its
// container while it has none, and a tap opens the slot's link and reports it with the campaign. Before
// the configuration has delivered the slots, a tap opens the slot's built-in store page. Only web links
// (http, https) are opened; anything else is logged and ignored. The tile's object stays active (it
// watches for the pictures); its raw image is its own or a child's, inside kiteObject.
class PromoImageHead : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<PromoImageHead>& t);

    // --- scene fields ---
    bool isPromo1 = false;
    bool isPromo2 = false;
    bool isPromo3 = false;
    bool isBanner = false;
    engine::GameObject* kiteObject = nullptr;

    engine::RawImage* kiteImage = nullptr;
    bool bHasNewTexture = false;
    bool imageChanged = false;

    void start() override;
    void update() override;
    void OpenURL();

    // 1, 2 or 3; 0 when no slot flag is set.
    int slot() const;
    // The built-in store page of a slot (settings "promoStorePage1" to "promoStorePage3").
    static std::string storePage(int slot);
    static bool applySetting(const std::string& name, const std::string& value);
    static void restoreDefaults();
    // The pictures shown so far in this run, per slot: later visits show them at once.
    static void resetStatics();

  private:
    bool showPicture(const std::shared_ptr<engine::Sprite>& picture);
    void hideContainer();
};

}  // namespace services
