/*
 * Runs the choice of a heroine and her naming. start() picks the girls, animators and figures for
 * the current story; showAvatar stores the tapped girl, and avatarSelected plays the reactions and
 * opens the name panel after a delay. loadCharacterNamePanel then fills the name field and shows
 * the matching figure, and saveCharacterName stores the name and starts the chapter through
 * ChapterListLink. The steps share the choice through GameConstants::SelectedCharacter, so a girl
 * has to be stored before the confirmation. Custom stories have one figure and skip the trio's
 * animations.
 */
#include "avatar/CharacterSelectionScript.h"

#include "avatar/AvatarCustomizationConstants.h"
#include "avatar/ChapterListLink.h"
#include "avatar/PlayerNameFormat.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoadingIndicator.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/GameConstants.h"
#include "tween/Tween.h"

namespace avatar {

using engine::Log;
using state::GameConstants;
using Constants = AvatarCustomizationConstants;

namespace {
std::string num(int n) { return std::to_string(n); }

// Stories whose girls the screen assigns by story number (1 and 7 keep the screen's own).
bool hasOwnCast(int story) { return (story >= 2 && story <= 6) || (story >= 8 && story <= 11); }
bool isCustomStory(int story) { return story >= 12 && story <= 14; }

// Bounds-checked lookup for the arrays the screen fills. A negative index, one past the end and a
// null entry are all logged and returned as nullptr, so callers must test the result.
template <class T>
T* entry(const std::vector<T*>& list, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) {
        Log::error(std::string("character selection: the screen has no ") + what + " at index " + num(index));
        return nullptr;
    }
    return list[static_cast<size_t>(index)];
}

void setInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}
}  // namespace

// ---------------------------------------------------------------- tables

std::string CharacterSelectionScript::defaultName(const std::string& language) {
    // An exact match on the language name; any language not listed, including an empty one, gets
    // the last return.
    if (language == "French") return "Camille";
    if (language == "Italian") return "Sofia";
    if (language == "German") return "Sophia";
    if (language == "Spanish") return "Nuria";
    if (language == "Portuguese") return "Isabeli";
    if (language == "Russian") return "Аня";
    return "Sophia";
}

// Story 2 has its own state names, and they are not just prefixed: NotChosenFirst is
// "Female_Anger" there but "Disagree" elsewhere. The empty string after the switch is reached only
// by a value outside the enum.
std::string CharacterSelectionScript::stateName(Moment moment, int story) {
    const bool own = story == 2;
    switch (moment) {
        case Moment::Waiting:
            return own ? "Female_Idle1" : "Idle1";
        case Moment::Tapped:
            return own ? "Female_Greeting" : "Greeting";
        case Moment::Chosen:
            return own ? "Female_Victorious" : "Victorious";
        case Moment::NotChosenFirst:
            return own ? "Female_Anger" : "Disagree";
        case Moment::NotChosenSecond:
            return own ? "Female_Sadness" : "Sadness";
    }
    return "";
}

// ---------------------------------------------------------------- lifecycle

void CharacterSelectionScript::start() {
    const int n = GameConstants::currentStoryNumber();
    if (hasOwnCast(n)) {
        Log::info("CURRENT STORY NUMBER IN CHARACTER SELECTION" + num(n));
        takeStoryCast(n);
    } else if (isCustomStory(n)) {
        // The figures of stories 2 to 11 take indices 0 to 29, three per story, so story 12 reads
        // index 30 and story 14 index 32. If the entry is missing, selectedGirl1 keeps the figure
        // set on the screen.
        if (engine::GameObject* figure = entry(selectedGirlArray, n + 18, "name-panel figure"))
            selectedGirl1 = figure;
        return;
    }
    // Stories 1 and 7 matched neither branch above and arrive here with the screen's own girls.
    // For the others takeStoryCast has already run, which playAll needs because it reads
    // characterAnimators.
    if (n >= 1 && n <= 11) {
        // Nothing can be confirmed until a girl is tapped: showAvatar enables this button again.
        setInteractable(selectButton, false);
        setInteractable(characterNameSubmitButton, false);
        playAll(Moment::Waiting);
    }
}

bool CharacterSelectionScript::takeStoryCast(int story) {
    // Three consecutive entries per story, starting with story 2: story 3 reads indices 3 to 5 and
    // story 11 reads 27 to 29.
    const int base = (story - 2) * 3;
    engine::GameObject* group = entry(storyCharactersObject, story - 2, "group of girls");
    engine::GameObject* girls[3];
    engine::Animator* animators[3];
    engine::GameObject* figures[3];
    for (int k = 0; k < 3; ++k) {
        girls[k] = entry(allGirlsArray, base + k, "girl");
        animators[k] = entry(allCharactersAnimatorsArray, base + k, "girl animator");
        figures[k] = entry(selectedGirlArray, base + k, "name-panel figure");
    }
    // The screen's own girls belong to another story: only this story's girls stand on the panel.
    for (engine::GameObject* own : {girl1, girl2, girl3})
        if (own && own != girls[0] && own != girls[1] && own != girls[2]) own->setActive(false);
    if (group) group->setActive(true);
    // The old girls are hidden before this point because girl1 to girl3 still refer to them only
    // until these assignments. A missing entry leaves the previous pointer in place.
    if (girls[0]) girl1 = girls[0];
    if (girls[1]) girl2 = girls[1];
    if (girls[2]) girl3 = girls[2];
    // Guarantees exactly three slots, so the writes below stay in range even if the screen
    // supplied fewer animators. Slots without an animator stay null, and playOn reports them.
    characterAnimators.resize(3, nullptr);
    for (size_t k = 0; k < 3; ++k)
        if (animators[k]) characterAnimators[k] = animators[k];
    if (figures[0]) selectedGirl1 = figures[0];
    if (figures[1]) selectedGirl2 = figures[1];
    if (figures[2]) selectedGirl3 = figures[2];
    // True only if the group and all three girls were found. Missing animators or figures do not
    // change the result.
    return group && girls[0] && girls[1] && girls[2];
}

void CharacterSelectionScript::update() {
    if (!inputName) return;
    const std::string& text = inputName->text();
    // The characters that will not be stored are removed before the test, as in saveCharacterName,
    // so the button judges the name by what would be kept.
    hasOneKey = PlayerNameFormat::hasOneKey(PlayerNameFormat::withoutSupplementaryCharacters(text));
    setInteractable(characterNameSubmitButton, hasOneKey);
}

// ---------------------------------------------------------------- animation helpers

void CharacterSelectionScript::playOn(size_t index, Moment moment) {
    // index counts from 0, while the log message counts girls from 1.
    if (index >= characterAnimators.size() || !characterAnimators[index]) {
        Log::error("character selection: the screen has no animator for girl " +
                   num(static_cast<int>(index) + 1));
        return;
    }
    characterAnimators[index]->play(stateName(moment, GameConstants::currentStoryNumber()));
}

void CharacterSelectionScript::playAll(Moment moment) {
    for (size_t k = 0; k < 3; ++k) playOn(k, moment);
}

void CharacterSelectionScript::scaleGirl(engine::GameObject* girl, float scale) {
    if (!girl) return;
    // The tween ignores the time scale, so the girls still grow and shrink while game time is
    // slowed or stopped.
    tween::scaleTo(girl, engine::Vec3{scale, scale, scale}, tweenTime,
                   tween::Args().set("ignoretimescale", true));
}

void CharacterSelectionScript::showFigure(engine::GameObject* figure, bool show) {
    if (figure) figure->setActive(show);
}

// ---------------------------------------------------------------- controls

void CharacterSelectionScript::showAvatar(int girl) {
    setInteractable(selectButton, true);
    if (girl >= 1 && girl <= 3) {
        playOn(static_cast<size_t>(girl - 1), Moment::Tapped);
        engine::GameObject* girls[3] = {girl1, girl2, girl3};
        // All three girls are scaled on every tap, so the one tapped before shrinks back. A tap on
        // girl 2 gives the scales 1, 1.2 and 1.
        for (int k = 0; k < 3; ++k) scaleGirl(girls[k], k == girl - 1 ? tappedScale : 1.0f);
    }
    // The number is stored as given, even outside 1 to 3; avatarSelected and
    // loadCharacterNamePanel therefore check the range again.
    GameConstants::SelectedCharacter.set(girl);
}

void CharacterSelectionScript::avatarSelected(int /*girl*/) {
    const int chosen = GameConstants::SelectedCharacter();
    // Each row: the moment of girl 1, 2 and 3.
    static const Moment table[3][3] = {
        {Moment::Chosen, Moment::NotChosenFirst, Moment::NotChosenSecond},
        {Moment::NotChosenFirst, Moment::Chosen, Moment::NotChosenSecond},
        {Moment::NotChosenSecond, Moment::NotChosenFirst, Moment::Chosen},
    };
    // With girl 2 chosen, row 1 applies: outside story 2, girl 1 plays "Disagree", girl 2
    // "Victorious" and girl 3 "Sadness".
    if (chosen >= 1 && chosen <= 3)
        for (size_t k = 0; k < 3; ++k) playOn(k, table[chosen - 1][k]);
    else
        Log::info("character selection: no girl was chosen (" + num(chosen) +
                  "); the name panel follows anyway");
    // The girls play their choice before the name panel opens; the player sees at once that the tap was
    // taken. A second confirmation restarts the wait instead of opening the name panel twice.
    engine::LoadingIndicator::show("the name panel follows");
    if (pendingNamePanel_) cancelInvoke(pendingNamePanel_);
    pendingNamePanel_ = invoke(
        [this] {
            // Zero means that no wait is pending. It is set before the panel loads, so that
            // neither a later confirmation nor onDisable takes the finished call for a waiting
            // one.
            pendingNamePanel_ = 0;
            loadCharacterNamePanel();
        },
        nameDelay);
}

// Left while the girls played their choice: the name panel is not coming from here.
void CharacterSelectionScript::onDisable() {
    // A nonzero id means that avatarSelected has shown the indicator and the delayed call that
    // would hide it has not run.
    if (pendingNamePanel_) engine::LoadingIndicator::hide();
}

void CharacterSelectionScript::loadCharacterNamePanel() {
    engine::LoadingIndicator::hide();
    const int n = GameConstants::currentStoryNumber();
    // Ends the reactions to the choice. Custom stories have no trio to return to waiting.
    if (!isCustomStory(n)) playAll(Moment::Waiting);

    if (ChapterListLink::levelselection)
        ChapterListLink::levelselection->showCharacterNamePanel();
    else
        Log::error("character selection: no chapter selection screen runs; the name panel cannot be shown");

    // previousname holds the title-cased name before supplementary characters are removed, so the
    // player is offered the name as it was typed apart from its capitals. The language default is
    // used only when nothing was saved.
    const std::string previous = GameConstants::previousname();
    std::string name = previous;
    if (previous.empty()) {
        name = defaultName(GameConstants::currentLanguage());
        Log::info(std::string(32, '-') + name);
    }
    if (inputName)
        inputName->setText(name);
    else
        Log::error("character selection: the screen has no name field");

    if (isCustomStory(n)) {
        Log::info("SELECTED GIRL: " + (selectedGirl1 ? selectedGirl1->name() : std::string("(none)")));
        // Custom stories always use selectedGirl1, which start() set. The dress is broadcast once
        // the figure is active, and the look is reported each time the panel is loaded.
        showFigure(selectedGirl1, true);
        engine::Engine::current().messenger().broadcast(Constants::WEAR_DRESS, Constants::dressSelected());
        SendSelectYourAvatarEvent();
        return;
    }
    const int chosen = GameConstants::SelectedCharacter();
    // Without a valid choice the three figures keep their current visibility.
    if (chosen < 1 || chosen > 3) return;
    showFigure(selectedGirl1, chosen == 1);
    showFigure(selectedGirl2, chosen == 2);
    showFigure(selectedGirl3, chosen == 3);
}

void CharacterSelectionScript::saveCharacterName() {
    const std::string typed = inputName ? inputName->text() : std::string();
    // Two forms of the name are kept: titled goes to previousname for the next offer, while
    // stored, without supplementary characters, becomes PlayerName.
    const std::string titled = PlayerNameFormat::toTitleCase(typed);
    const std::string stored = PlayerNameFormat::withoutSupplementaryCharacters(titled);
    // The check is repeated here because this method is also a named operation and does not depend
    // on the state of the submit button.
    if (!PlayerNameFormat::hasOneKey(stored)) {
        Log::error("character selection: \"" + typed + "\" leaves no name to store; the name is not saved");
        return;
    }
    // All three values are set before loadNextLevel, so the chapter starts with the new name
    // already in place.
    GameConstants::PlayerName.set(stored);
    GameConstants::previousname.set(titled);
    GameConstants::isStoryNameGiven.set(true);
    if (ChapterListLink::levelselection)
        ChapterListLink::levelselection->loadNextLevel();
    else
        Log::error("character selection: no chapter selection screen runs; the chapter does not start");
    // The interstitial pacing belongs to the ad manager, which this build does not run yet.
    Log::info("PLAYER NAME " + stored + "  Interstitial Reset (no ad manager runs; no interstitial is due)");
}

void CharacterSelectionScript::animateMain(engine::GameObject* object) {
    if (!object || !centerObject) {
        Log::error("character selection: animateMain needs an object and the screen's centre object");
        return;
    }
    tween::moveTo(object, centerObject, tweenTime, tween::Args().set("ignoretimescale", true));
}

engine::GameObject* CharacterSelectionScript::avatarSelectionGirl(int story) const {
    if (!isCustomStory(story)) return nullptr;
    // Story 12 maps to index 0 and story 14 to index 2.
    return entry(avatarSelectionGirls, story - 12, "customization figure");
}

// ---------------------------------------------------------------- analytics

void CharacterSelectionScript::SendSelectYourAvatarEvent() {
    // The order must match the names in avatar_select_content below. Skin 3, dress "red", eyes 1,
    // lips 4, hair 2 and hair colour 5 give "3,red,1,4,2,5".
    const std::string code =
        num(Constants::skinColorSelected()) + "," + Constants::dressSelected() + "," +
        num(Constants::EyesColorSelectedNumber()) + "," + num(Constants::LipsColorSelectedNumber()) + "," +
        num(Constants::hairStyleForAnalytics()) + "," + num(Constants::hairColorSelectedNumber());
    services::OrriEventLog::LogAnalyticsEvent(
        services::AnalyticsEvents::SELECT_YOUR_AVATAR,
        services::AnalyticsParams()
            .text("story_name", GameConstants::getStoryName())
            .integer("level", GameConstants::currentChapterNumber())
            .text("avatar_select_content", "body_color,dress,eyes_color,lips_color,hair,hair_color")
            .text("avatar_select_content_code", code));
    Log::info("avatar_select_content_code : " + code);
}

void CharacterSelectionScript::describe(engine::TypeBuilder<CharacterSelectionScript>& t) {
    t.name("CharacterSelectionScript")
        .field("inputName", &CharacterSelectionScript::inputName)
        .field("characterAnimators", &CharacterSelectionScript::characterAnimators)
        .field("allCharactersAnimatorsArray", &CharacterSelectionScript::allCharactersAnimatorsArray)
        .field("girl1", &CharacterSelectionScript::girl1)
        .field("girl2", &CharacterSelectionScript::girl2)
        .field("girl3", &CharacterSelectionScript::girl3)
        .field("allGirlsArray", &CharacterSelectionScript::allGirlsArray)
        .field("selectedGirl1", &CharacterSelectionScript::selectedGirl1)
        .field("selectedGirl2", &CharacterSelectionScript::selectedGirl2)
        .field("selectedGirl3", &CharacterSelectionScript::selectedGirl3)
        .field("selectedGirlArray", &CharacterSelectionScript::selectedGirlArray)
        .field("storyCharactersObject", &CharacterSelectionScript::storyCharactersObject)
        .field("avatarSelectionGirls", &CharacterSelectionScript::avatarSelectionGirls)
        .field("posLeft", &CharacterSelectionScript::posLeft)
        .field("posRight", &CharacterSelectionScript::posRight)
        .field("centerObject", &CharacterSelectionScript::centerObject)
        .field("selectButton", &CharacterSelectionScript::selectButton)
        .field("characterNameSubmitButton", &CharacterSelectionScript::characterNameSubmitButton)
        .op("showAvatar", &CharacterSelectionScript::showAvatar)
        .op("avatarSelected", &CharacterSelectionScript::avatarSelected)
        .op("loadCharacterNamePanel", &CharacterSelectionScript::loadCharacterNamePanel)
        .op("saveCharacterName", &CharacterSelectionScript::saveCharacterName)
        .op("SendSelectYourAvatarEvent", &CharacterSelectionScript::SendSelectYourAvatarEvent)
        .op("defaultName", &CharacterSelectionScript::defaultName);
}

static const engine::TypeRegistrar<CharacterSelectionScript> registrar;

}  // namespace avatar
