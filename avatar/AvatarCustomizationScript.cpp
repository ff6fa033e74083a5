/*
 * Switches the look customization between its tabs. TogglePanels first dims the five tab images
 * and hides their panels, then shows the panel that matches the given name and sets that tab to 1.
 * Since everything is reset first, the class keeps no record of which tab was open. The describe
 * method binds the panel and tab pointers by name and exposes TogglePanels as an operation.
 */
#include "avatar/AvatarCustomizationScript.h"

#include "avatar/ImageExtensions.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace avatar {

namespace {
// A null panel is skipped, so a screen that lacks one of the panels can still switch the others.
void show(engine::GameObject* panel, bool active) {
    if (panel) panel->setActive(active);
}
}  // namespace

void AvatarCustomizationScript::TogglePanels(const std::string& panelName) {
    // The reset must run before the branches below; after them it would dim and hide the tab that
    // was just opened.
    for (engine::Image* tab : {skinButton, dressButton, eyeButton, hairButton, lipsButton})
        ImageExtensions::SetTransparency(tab, inactiveTabAlpha);
    for (engine::GameObject* panel : {skinPanel, dressPanel, eyePanel, hairPanel, lipsPanel})
        show(panel, false);

    // The match is exact and case-sensitive: "skin" opens the tab, while "Skin" ends in the error
    // branch with the reset already done.
    if (panelName == "skin") {
        show(skinPanel, true);
        ImageExtensions::SetTransparency(skinButton, 1);
    } else if (panelName == "dress") {
        show(dressPanel, true);
        ImageExtensions::SetTransparency(dressButton, 1);
    } else if (panelName == "eye") {
        show(eyePanel, true);
        ImageExtensions::SetTransparency(eyeButton, 1);
    } else if (panelName == "lips") {
        show(lipsPanel, true);
        ImageExtensions::SetTransparency(lipsButton, 1);
    } else if (panelName == "hair") {
        show(hairPanel, true);
        show(buttonsPanel, false);
        show(haircolorPanel, true);
        show(hairstylePanel, true);
        ImageExtensions::SetTransparency(hairButton, 1);
    } else {
        engine::Log::error("look customization: there is no tab \"" + panelName + "\"");
    }
}

void AvatarCustomizationScript::describe(engine::TypeBuilder<AvatarCustomizationScript>& t) {
    t.name("AvatarCustomizationScript")
        .field("skinPanel", &AvatarCustomizationScript::skinPanel)
        .field("dressPanel", &AvatarCustomizationScript::dressPanel)
        .field("eyePanel", &AvatarCustomizationScript::eyePanel)
        .field("hairPanel", &AvatarCustomizationScript::hairPanel)
        .field("hairstylePanel", &AvatarCustomizationScript::hairstylePanel)
        .field("haircolorPanel", &AvatarCustomizationScript::haircolorPanel)
        .field("lipsPanel", &AvatarCustomizationScript::lipsPanel)
        .field("buttonsPanel", &AvatarCustomizationScript::buttonsPanel)
        .field("skinButton", &AvatarCustomizationScript::skinButton)
        .field("dressButton", &AvatarCustomizationScript::dressButton)
        .field("eyeButton", &AvatarCustomizationScript::eyeButton)
        .field("hairButton", &AvatarCustomizationScript::hairButton)
        .field("lipsButton", &AvatarCustomizationScript::lipsButton)
        .op("TogglePanels", &AvatarCustomizationScript::TogglePanels);
}

static const engine::TypeRegistrar<AvatarCustomizationScript> registrar;

}  // namespace avatar
