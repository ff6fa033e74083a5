/*
 * Decides which picture the speech dialog's portrait element shows and how wide the story text
 * beside it is. install() hands apply() to SayDialog as its portrait rule. apply() first settles
 * the sprite and visibility from the story number and the speaker's name, and only then fits the
 * text, since the fit depends on whether the portrait is shown. The text's starting size and
 * position are kept on the dialog itself.
 */
#include "story/StoryPortraitRule.h"

#include <cctype>

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "engine/files/Files.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/SayDialog.h"
#include "state/GameConstants.h"

namespace story {
namespace {

bool showsHeroine(const flow::SayDialog& dialog) {
    if (!dialog.nameText) return false;
    std::string name = dialog.nameText->text;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII names can have.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name.find("you") != std::string::npos;
}

engine::RectTransform* rectOf(engine::Component* c) {
    return c && c->gameObject() ? c->gameObject()->getComponent<engine::RectTransform>() : nullptr;
}

std::shared_ptr<engine::Sprite> fromPackFile(const std::string& name) {
    std::string path = engine::Files::persistentDataPath() + "/allbackgrounds/" + name + ".png";
    auto bytes = engine::Files::readAll(path);
    // A missing file gives null without a log line, leaving the message to heroinePortrait(); a
    // file that exists but cannot be decoded is logged here.
    if (!bytes) return nullptr;
    std::string error;
    std::shared_ptr<engine::Texture> texture;
    // With no decoder set, texture stays null and error stays empty, so the failure is logged
    // without a reason.
    if (const auto& decoder = engine::Resources::decoder()) texture = decoder(*bytes, error);
    if (!texture) {
        engine::Log::error("portrait " + path + " cannot be decoded" + (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->texture = std::move(texture);
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = 100;
    return sprite;
}

// Narrows the story text beside a shown portrait, on the portrait's side.
void fitText(flow::SayDialog& dialog) {
    engine::RectTransform* text = rectOf(dialog.storyText);
    engine::RectTransform* portrait = rectOf(dialog.characterImage);
    if (!text || !portrait) return;
    // Recorded once, before the first narrowing. Later fits start from these values, so repeated
    // portraits do not make the text ever narrower.
    if (!dialog.textStartRecorded) {
        dialog.textStartRecorded = true;
        dialog.textStartSize = text->sizeDelta;
        dialog.textStartPosition = text->anchoredPosition;
    }
    float width = portrait->sizeDelta.x;
    text->sizeDelta = {dialog.textStartSize.x - width, dialog.textStartSize.y};
    // A portrait at or left of the text keeps the text's right edge, one to its right the left edge.
    bool portraitLeft = portrait->anchoredPosition.x <= dialog.textStartPosition.x;
    // The anchored position is that of the pivot, so the shift depends on it. With pivot 0.5, text
    // 600 wide at x 0 and a portrait 200 wide, the text becomes 400 wide: a portrait on the left
    // moves it to 100, keeping the right edge at 300; one on the right moves it to -100, keeping
    // the left edge at -300.
    float shift = portraitLeft ? width * text->pivot.x : -width * (1 - text->pivot.x);
    text->anchoredPosition = {dialog.textStartPosition.x + shift, dialog.textStartPosition.y};
}

}  // namespace

// Story 12 with skin colour 3 gives "S12PhoneYou3".
std::string StoryPortraitRule::heroinePortraitName(int story) {
    return "S" + std::to_string(story) + "PhoneYou" +
           std::to_string(avatar::AvatarCustomizationConstants::skinColorSelected());
}

std::shared_ptr<engine::Sprite> StoryPortraitRule::heroinePortrait(int story) {
    std::string name = heroinePortraitName(story);
    // A built-in image wins over a file of the same name in the data folder.
    if (engine::Resources::spriteExists(name)) return engine::Resources::loadSprite(name);
    if (story >= 14) {
        if (auto sprite = fromPackFile(name)) return sprite;
    }
    engine::Log::warning("the heroine's portrait \"" + name +
                         "\" exists nowhere; her portrait shows no picture");
    return nullptr;
}

void StoryPortraitRule::apply(flow::SayDialog& dialog, std::shared_ptr<engine::Sprite> portrait) {
    if (!dialog.characterImage) return;
    const int story = state::GameConstants::currentStoryNumber();
    // The given portrait only signals that one is wanted: the heroine's own replaces it, and
    // currentPortrait keeps its earlier value.
    if (portrait && story >= 12 && showsHeroine(dialog)) {
        dialog.characterImage->sprite = heroinePortrait(story);
        dialog.setPortraitVisible(true);
    } else if (portrait) {
        dialog.characterImage->sprite = portrait;
        dialog.setPortraitVisible(true);
        dialog.currentPortrait = portrait;
    } else {
        if (story <= 11) dialog.setPortraitVisible(false);
        // Nothing is recorded until fitText() has run once, and until then the text still has its
        // starting layout. If the element stays visible, the fit below narrows the text again from
        // the restored values.
        if (dialog.textStartRecorded) {
            if (engine::RectTransform* text = rectOf(dialog.storyText)) {
                text->sizeDelta = dialog.textStartSize;
                text->anchoredPosition = dialog.textStartPosition;
            }
        }
    }
    if (dialog.fitTextWithImage && dialog.isPortraitShown()) fitText(dialog);
}

void StoryPortraitRule::install() { flow::SayDialog::setPortraitRule(&StoryPortraitRule::apply); }

// Installed with the descriptions of the types, before the first engine opens.
static const bool installed = (engine::TypeRegistry::enqueue(&StoryPortraitRule::install), true);

}  // namespace story
