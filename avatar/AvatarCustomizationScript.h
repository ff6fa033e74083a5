#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace avatar {

// The tab structure of the look customization panel: five tabs (skin, dress, eyes, hair, lips), each
// showing its choice panel; the hair tab shows both the hair colour and the hair style panels.
class AvatarCustomizationScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<AvatarCustomizationScript>& t);
    static constexpr float inactiveTabAlpha = 0.6f;

    engine::GameObject* skinPanel = nullptr;
    engine::GameObject* dressPanel = nullptr;
    engine::GameObject* eyePanel = nullptr;
    engine::GameObject* hairPanel = nullptr;
    engine::GameObject* hairstylePanel = nullptr;
    engine::GameObject* haircolorPanel = nullptr;
    engine::GameObject* lipsPanel = nullptr;
    engine::GameObject* buttonsPanel = nullptr;
    engine::Image* skinButton = nullptr;
    engine::Image* dressButton = nullptr;
    engine::Image* eyeButton = nullptr;
    engine::Image* hairButton = nullptr;
    engine::Image* lipsButton = nullptr;

    // Wired to the tabs with "skin", "dress", "eye", "hair" and "lips"; any other name leaves every panel
    // hidden and every tab dimmed.
    void TogglePanels(const std::string& panelName);
};

}  // namespace avatar
