/*
 * Runs the dress choice from opening to close. callDressWindow raises the pause and dress flags,
 * copies and dresses two figures and picks a buy or wear button for each side from the stored
 * purchases. purchaseDress pays and then goes through WearDress, while closePopup skips; both ways
 * end in closeScreen and then continue the waiting blocks. The outfit names and purchase keys are
 * built from dressCode, so it must be set before figures or buttons are made. A rewarded video
 * reports back through a listener held while the component is enabled.
 */
#include "story/InGameDressScript.h"

#include "engine/ComponentRegistry.h"

#include "avatar/AvatarCustomizationConstants.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalize.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/PauseFlags.h"
#include "story/StoryPurchases.h"
#include "story/StoryServices.h"
#include "story/StoryUIScript.h"
#include "story/UiGeometry.h"
#include "tween/Tween.h"

namespace story {
namespace {
using services::AnalyticsEvents;
using services::AnalyticsParams;
using services::OrriEventLog;
using state::GameConstants;
using state::Prefs;

// The avatar's dress component on figure pieces (reached by its registered name).
const char* kDressComponent = "LevelDressScript";

int story() { return GameConstants::currentStoryNumber(); }
int chapter() { return GameConstants::currentChapterNumber(); }

// Anything other than "left" gets the right price, so the side has to be checked before the call.
int sidePrice(const std::string& side) {
    return side == "left" ? state::DynamicConstants::CoinsRequiredForLeftDress()
                          : state::DynamicConstants::CoinsRequiredForRightDress();
}

// Scene references may be unset, so a null object is skipped here instead of being checked at
// every call.
void setActive(engine::GameObject* o, bool active) {
    if (o) o->setActive(active);
}

// Only x changes; y stays as laid out. An object without a RectTransform is left alone.
void setAnchoredX(engine::GameObject* o, float x) {
    if (!o) return;
    if (auto* rect = o->getComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
}

void setButtonText(engine::GameObject* button, const std::string& text) {
    if (!button) return;
    if (auto* label = button->getComponentInChildren<engine::Text>(true)) label->text = text;
}

// The label's object ends up active even if it was hidden before the call.
void setKey(localization::TextLocalize* label, const std::string& key) {
    if (!label || !label->gameObject()) return;
    // Hidden and shown again so that the label picks up the new key's translation.
    label->gameObject()->setActive(false);
    label->key = key;
    label->gameObject()->setActive(true);
}
}  // namespace

// Reads the shared flag rather than a member, so callers need no instance of the screen.
bool InGameDressScript::isDressScreenOn() { return PauseFlags::isDressScreenOn; }

// ---------------------------------------------------------------------------------------------------------
// Opening

void InGameDressScript::callDressWindow(const std::string& code) {
    setActive(dressPanel, true);
    PauseFlags::isDressScreenOn = true;
    PauseFlags::isPauseOn = true;
    // Must come before makeFigures and showSideButtons, which build outfit names and purchase keys
    // from it.
    dressCode = code;

    // Before story 12 the heroine number counts from 1 and the templates from 0, so heroine 2
    // takes characters[1]. A heroine number of 0 would give -1, which makeFigures rejects. From
    // story 12 on the first template is used.
    makeFigures(story() >= 12 ? 0 : avatar::AvatarCustomizationConstants::heroineGirl(story()) - 1);

    // The prices are read again at each opening, so the buttons show the amounts that sidePrice
    // will use.
    setButtonText(leftPaidButton, std::to_string(state::DynamicConstants::CoinsRequiredForLeftDress()));
    setButtonText(rightPaidButton, std::to_string(state::DynamicConstants::CoinsRequiredForRightDress()));
    setKey(leftDressText, code + "left");
    setKey(rightDressText, code + "right");

    showSideButtons("left", leftPaidButton, leftWearButton);
    showSideButtons("right", rightPaidButton, rightWearButton);
}

// Uses the dressCode already set; while that is empty the figures are copied but dressFigure does
// not change their clothes.
void InGameDressScript::LoadCharacters2() { makeFigures(0); }

void InGameDressScript::makeFigures(int templateIndex) {
    setActive(leftCharacterObject, true);
    setActive(rightCharacterObject, true);
    // With three templates the valid indexes are 0 to 2, and an empty slot counts as missing too.
    // On failure no figure is made, but callDressWindow still goes on to set prices, texts and
    // buttons.
    if (templateIndex < 0 || templateIndex >= static_cast<int>(characters.size()) ||
        !characters[static_cast<size_t>(templateIndex)]) {
        engine::Log::error("dress screen: no heroine figure template " + std::to_string(templateIndex) +
                           " (" + std::to_string(characters.size()) + " templates)");
        return;
    }
    engine::GameObject* figure = characters[static_cast<size_t>(templateIndex)];
    auto& engine = engine::Engine::current();
    // Clones the template under the holder, so dressing a copy does not touch the template. A
    // missing holder gives null, which dressFigure and setActive both accept.
    auto copyInto = [&](engine::GameObject* holder) -> engine::GameObject* {
        if (!holder) return nullptr;
        engine::GameObject* copy = engine.clone(*figure, holder);
        if (!copy) return nullptr;
        // Puts the copy at its holder's origin, whatever offset the template had in its own place.
        copy->localPosition = {0, 0, 0};
        // The template may be kept inactive in the scene, so the copy is switched on explicitly.
        copy->setActive(true);
        return copy;
    };
    leftCharacter = copyInto(leftCharacterObject);
    rightCharacter = copyInto(rightCharacterObject);
    // Only the right figure is told to play a state; the left one keeps whatever its animator does
    // by itself.
    if (rightCharacter)
        if (auto* animator = rightCharacter->getComponentInChildren<engine::Animator>(true))
            animator->play("Smiling");
    dressFigure(leftCharacter, dressCode + "left");
    dressFigure(rightCharacter, dressCode + "right");
}

// Every dress piece of the figure wears the outfit.
void InGameDressScript::dressFigure(engine::GameObject* figure, const std::string& outfit) {
    // With an empty dressCode the outfit would be just "left" or "right", which names no pair, so
    // the figure is left as it is.
    if (!figure || dressCode.empty()) return;
    int dressed = 0;
    // A std::function because the lambda calls itself by name. It captures locals by reference,
    // which holds since the walk ends before this method returns.
    std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* o) {
        // Pieces may sit at any depth, the root included, and the children of a piece are visited
        // as well.
        if (o->getComponentByType(kDressComponent)) {
            engine::Value result;
            std::string error;
            // The component is called by its registered name, so this code needs no header of the
            // avatar's dress class. A piece that fails is logged and the walk goes on with the
            // others.
            if (engine::ComponentRegistry::call(o, kDressComponent, "WearDress", {outfit}, result, error))
                ++dressed;
            else
                engine::Log::error("dress screen: " + o->path() + " cannot wear " + outfit + ": " + error);
        }
        for (auto& child : o->children()) visit(child.get());
    };
    visit(figure);
    if (dressed == 0)
        engine::Log::warning("dress screen: the figure " + figure->path() + " has no dress piece");
}

void InGameDressScript::showSideButtons(const std::string& side, engine::GameObject* buy,
                                        engine::GameObject* wear) {
    // A key that was never written reads as 0 and offers the buy button; 1 offers the wear button.
    // Any other value leaves both buttons as they were.
    const int bought = Prefs::getInt(StoryPurchases::outfitKey(dressCode, side), 0);
    if (bought == 0) {
        setActive(buy, true);
        setActive(wear, false);
    } else if (bought == 1) {
        setActive(buy, false);
        setActive(wear, true);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Buying, wearing, skipping

void InGameDressScript::purchaseDress(const std::string& side) {
    // sidePrice and wearWrites treat every string but "left" as the right side, so a misspelt side
    // must stop here, before any coins are spent.
    if (side != "left" && side != "right") {
        engine::Log::error("dress screen: no side \"" + side + "\" to buy");
        return;
    }
    // A balance equal to the price is enough: 500 coins buy an outfit of 500, while 499 bring up
    // the popup.
    if (state::StoreConstants::totalCoins() < sidePrice(side)) {
        ShowOutOfCoinsPopup(StoryPurchases::outfitItemName(side));
        return;
    }
    // wearWrites is passed in so that the choice is stored in the same unit as the purchase;
    // moving it after the call would let one be saved without the other.
    if (!StoryPurchases::buyOutfit(dressCode, side, [&] { wearWrites(side); })) {
        // Refused by the wallet or not saved: nothing was bought, the screen stays open.
        if (state::StoreConstants::totalCoins() < sidePrice(side))
            ShowOutOfCoinsPopup(StoryPurchases::outfitItemName(side));
        return;
    }
    // Writes the same choice once more, with the same values, and then closes the screen and
    // continues the story.
    WearDress(side);
    StoryUIScript::setIntegerOnEveryFlowchart("selectedDress", side == "left" ? 1 : 2);
    // Has to follow buyOutfit, because the story 11 case reads the stored purchase of the right
    // outfit.
    checkDressAchievements();
    if (side == "left")
        OrriEventLog::UserProperty(AnalyticsEvents::UP_UNLOCK_DRESS, GameConstants::DressPurchaseCount());
}

// Reached from purchaseDress only, so wearing an outfit bought earlier does not come here. Stories
// 9 and 14 accept either side. Story 11 asks whether the right outfit of the pair is owned, so
// buying the left one also counts if the right was bought before.
void InGameDressScript::checkDressAchievements() {
    const int s = story(), c = chapter();
    if (s == 9 && c == 3) StoryServices::unlockAchievement("DRESSY_DAME");
    if (s == 11 && c == 26 && Prefs::getInt(StoryPurchases::outfitKey(dressCode, "right"), 0) == 1)
        StoryServices::unlockAchievement("LITTLE_RED_DELIGHT");
    if (s == 14 && c == 8) StoryServices::unlockAchievement("OFFICIALLY_CHIC");
}

// Holds stored values only and no screen changes, because it also runs inside the purchase's unit.
// closePopup sets the two story 11 values back to 0 under the same chapter conditions, so a change
// here must be matched there.
void InGameDressScript::wearWrites(const std::string& side) {
    GameConstants::isCheap.set(side == "left");
    if (story() == 11 && chapter() == 15) GameConstants::DressStory11Chapter16.set(1);
    if (story() == 11 && chapter() == 26) GameConstants::DressStory11Chapter26.set(1);
}

// Does not check that the outfit was bought; showSideButtons offers the wear button only for a
// stored purchase.
void InGameDressScript::WearDress(const std::string& side) {
    if (side != "left" && side != "right") {
        engine::Log::error("dress screen: no side \"" + side + "\" to wear");
        return;
    }
    // Set before the blocks continue, so that a block branching on selectedDress finds the new
    // choice and not an old one.
    StoryUIScript::setIntegerOnEveryFlowchart("selectedDress", side == "left" ? 1 : 2);
    wearWrites(side);
    // The pause flag must be cleared before the blocks go on, or the story would resume while
    // still marked as paused.
    closeScreen();
    StoryUIScript::continueEveryBlock();
    // Carries the full outfit name, the pair code followed by the side. It is the same event name
    // that BroadcastMessengerCommand sends by default.
    engine::Engine::current().messenger().broadcast(std::string("WearDress"), dressCode + side);
}

// Shared by wearing and skipping. It changes only visibility and flags, so callers store the
// choice and continue the blocks themselves.
void InGameDressScript::closeScreen() {
    setActive(dressPanel, false);
    PauseFlags::isPauseOn = false;
    setActive(storyCharactersObject, true);
    PauseFlags::isDressScreenOn = false;
    setActive(leftCharacter, false);
    setActive(rightCharacter, false);
    setActive(rightCharacterObject, false);
}

// The text argument is unused. No WearDress event is sent here, so the heroine on the stage keeps
// her clothes.
void InGameDressScript::closePopup(const std::string& /*ignored*/) {
    closeScreen();
    // 0 must be written explicitly, since an earlier dress choice may have left 1 or 2 in the
    // flowcharts.
    StoryUIScript::setIntegerOnEveryFlowchart("selectedDress", 0);
    if (story() == 11 && chapter() == 15) GameConstants::DressStory11Chapter16.set(0);
    if (story() == 11 && chapter() == 26) GameConstants::DressStory11Chapter26.set(0);
    StoryUIScript::continueEveryBlock();
    // A skip is recorded with dress "none" and 0 coins, which sets it apart from a purchase.
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::DRESS_SELECTION,
                                    AnalyticsParams()
                                        .text("story_name", GameConstants::getStoryName(story()))
                                        .integer("level", chapter())
                                        .text("dress", "none")
                                        .integer("coins", 0)
                                        .text("coin_source", "none")
                                        .text("action", "skip"));
}

// ---------------------------------------------------------------------------------------------------------
// Out of coins, previews, hint arrow

void InGameDressScript::ShowOutOfCoinsPopup(const std::string& item) {
    // item is only reported to analytics; the popup looks the same for both outfits.
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::OUT_OF_COINS_MOVES_POPUP_SHOWN,
                                    AnalyticsParams()
                                        .text("type", "coins")
                                        .text("story_name", GameConstants::getStoryName(story()))
                                        .integer("level", chapter())
                                        .integer("balance", state::StoreConstants::totalCoins())
                                        .text("item", item));
    if (!outOfCoinPopup) {
        engine::Log::error("dress screen: no out-of-coins popup");
        return;
    }
    outOfCoinPopup->setActive(true);
    // The popup's offsets and its close button are set at each showing, so a layout applied
    // elsewhere does not carry over to this screen.
    if (auto* rect = outOfCoinPopup->getComponent<engine::RectTransform>())
        UiGeometry::setVerticalOffsets(*rect, -98.15f, 104.55f);
    // The button is found by its scene path and not held as a field. If it is renamed or moved in
    // the scene, it simply keeps its own position.
    if (engine::GameObject* close = engine::Engine::current().find(closeButtonPath, true))
        if (auto* rect = close->getComponent<engine::RectTransform>()) rect->anchoredPosition = {-186, -458};
}

// Leaves the dress screen and the pause flag alone, so the player can still buy, wear or skip.
void InGameDressScript::closeOutOfCoinsPopup() {
    if (outOfCoinPopup) outOfCoinPopup->setActive(false);
}

// The achievement does not wait for the video to pay out; the payout arrives separately through
// onVideoPaid.
void InGameDressScript::watchAVideoCoinsPopup() {
    StoryServices::showRewardedVideo(StoryUIScript::storyModeCoinsPlacement, "Story");
    StoryServices::unlockAchievement("AVID_OBSERVER");
}

void InGameDressScript::closeRewardPopup() {
    if (rewardPopup) rewardPopup->setActive(false);
}

// The callback captures this, so the subscription is kept in a member and must not outlive the
// component.
void InGameDressScript::onEnable() {
    rewardListener_ =
        StoryServices::addRewardListener(StoryUIScript::storyModeCoinsPlacement, [this] { onVideoPaid(); });
}

// Drops the subscription, so a payout that comes later no longer reaches this object.
void InGameDressScript::onDisable() { rewardListener_.reset(); }

// The story's video paid out while the dress screen is open (the coins are credited already).
void InGameDressScript::onVideoPaid() {
    // The placement is shared with the rest of the story, so payouts also arrive while this screen
    // is closed; those must not open its notice.
    if (!isDressScreenOn()) return;
    closeOutOfCoinsPopup();
    if (rewardPopup) rewardPopup->setActive(true);
}

// Each branch swaps a preview button with its hide button and moves that side's price outwards or
// back: the left one between 0 and -384, the right one between 704 and 1082. An unknown word
// changes nothing.
void InGameDressScript::TogglePreview(const std::string& which) {
    if (which == "hideleftpreview") {
        setActive(leftPreviewButton, true);
        setActive(leftHidePreviewButton, false);
        setAnchoredX(leftPriceObject, 0);
    } else if (which == "showleftpreview") {
        setActive(leftPreviewButton, false);
        setActive(leftHidePreviewButton, true);
        setAnchoredX(leftPriceObject, -384);
    } else if (which == "hiderightpreview") {
        setActive(rightPreviewButton, true);
        setActive(rightHidePreviewButton, false);
        setAnchoredX(rightPriceObject, 704);
    } else if (which == "showrightpreview") {
        setActive(rightPreviewButton, false);
        setActive(rightHidePreviewButton, true);
        setAnchoredX(rightPriceObject, 1082);
    }
}

// The target is worked out from the present position, so an arrow at 400 goes to 250, and a
// further call after that goes to 100.
void InGameDressScript::animateArrow(engine::GameObject* /*ignored*/, engine::GameObject* arrow) {
    if (!arrow) return;
    auto* rect = arrow->getComponent<engine::RectTransform>();
    // UI objects are measured by their anchored position; an object without a RectTransform falls
    // back to its local position.
    const float x = (rect ? rect->anchoredPosition.x : arrow->localPosition.x) - 150;
    tween::Args args;
    // Ignoring the time scale lets the arrow move even while game time is stopped.
    args.set("x", x).set("time", 2.0f).set("ignoretimescale", true);
    tween::moveTo(arrow, args);
}

// Resolves the second path and passes the arrow on; the first is unused, and a path that finds
// nothing is logged.
void InGameDressScript::animateArrowAt(const std::string& /*ignoredPath*/, const std::string& arrowPath) {
    engine::GameObject* arrow = engine::Engine::current().find(arrowPath, true);
    if (!arrow) {
        engine::Log::error("dress screen: no hint arrow \"" + arrowPath + "\"");
        return;
    }
    animateArrow(nullptr, arrow);
}

// The op "animateArrow" is bound to animateArrowAt, since callers by name pass paths and not
// objects. leftCharacter and rightCharacter are not listed because makeFigures fills them at run
// time.
void InGameDressScript::describe(engine::TypeBuilder<InGameDressScript>& t) {
    t.name("InGameDressScript")
        .field("dressCode", &InGameDressScript::dressCode)
        .field("dressPanel", &InGameDressScript::dressPanel)
        .field("characters", &InGameDressScript::characters)
        .field("leftCharacterObject", &InGameDressScript::leftCharacterObject)
        .field("rightCharacterObject", &InGameDressScript::rightCharacterObject)
        .field("leftPaidButton", &InGameDressScript::leftPaidButton)
        .field("rightPaidButton", &InGameDressScript::rightPaidButton)
        .field("leftWearButton", &InGameDressScript::leftWearButton)
        .field("rightWearButton", &InGameDressScript::rightWearButton)
        .field("leftPriceObject", &InGameDressScript::leftPriceObject)
        .field("rightPriceObject", &InGameDressScript::rightPriceObject)
        .field("leftPreviewButton", &InGameDressScript::leftPreviewButton)
        .field("leftHidePreviewButton", &InGameDressScript::leftHidePreviewButton)
        .field("rightPreviewButton", &InGameDressScript::rightPreviewButton)
        .field("rightHidePreviewButton", &InGameDressScript::rightHidePreviewButton)
        .field("leftDressText", &InGameDressScript::leftDressText)
        .field("rightDressText", &InGameDressScript::rightDressText)
        .field("outOfCoinPopup", &InGameDressScript::outOfCoinPopup)
        .field("rewardPopup", &InGameDressScript::rewardPopup)
        .field("storyCharactersObject", &InGameDressScript::storyCharactersObject)
        .field("leftMoveObject", &InGameDressScript::leftMoveObject)
        .field("rightMoveObject", &InGameDressScript::rightMoveObject)
        .op("callDressWindow", &InGameDressScript::callDressWindow)
        .op("purchaseDress", &InGameDressScript::purchaseDress)
        .op("WearDress", &InGameDressScript::WearDress)
        .op("closePopup", &InGameDressScript::closePopup)
        .op("TogglePreview", &InGameDressScript::TogglePreview)
        .op("animateArrow", &InGameDressScript::animateArrowAt)
        .op("ShowOutOfCoinsPopup", &InGameDressScript::ShowOutOfCoinsPopup)
        .op("closeOutOfCoinsPopup", &InGameDressScript::closeOutOfCoinsPopup)
        .op("watchAVideoCoinsPopup", &InGameDressScript::watchAVideoCoinsPopup)
        .op("closeRewardPopup", &InGameDressScript::closeRewardPopup)
        .op("LoadCharacters2", &InGameDressScript::LoadCharacters2);
}

// Nothing refers to this object by name; constructing it at static initialization is its whole
// use.
static const engine::TypeRegistrar<InGameDressScript> registrar;

}  // namespace story
