/*
 * Starts a story chapter and keeps its session while the scene lives. start() reports the chapter
 * to analytics, hands the player's data to the flowcharts, switches on the chapter object and only
 * then localizes the texts, because localizeScene() takes the flowcharts that are active by that
 * time. Back-key, sound and language messages arrive through subscriptions held from onEnable() to
 * onDisable(). The pause state is shared with other code through PauseFlags, and the static
 * storyScript pointer lets that code reach the running session.
 */
#include "story/StoryScript.h"

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/AudioSource.h"
#include "flow/Character.h"
#include "flow/Flowchart.h"
#include "flow/SayDialog.h"
#include "localization/TextLocalization.h"
#include "services/FtueEvents.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsParams.h"
#include "services/analytics/OrriEventLog.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/MessengerConstants.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"
#include "story/PauseFlags.h"

namespace story {
namespace {
using services::AnalyticsEvents;
using services::AnalyticsParams;
using services::OrriEventLog;
using state::GameConstants;

std::string num(int n) { return std::to_string(n); }

// Chapters whose paid choice is an accessory rather than a response.
bool usesAccessoryPrice(int story, int chapter) {
    // Story 5 chapter 10 gives true, so assignVariables() compares the balance with the accessory
    // price; story 7 chapter 10 gives false and the response price is used.
    return (story == 5 && (chapter == 10 || chapter == 18)) || (story == 7 && chapter == 13);
}

void screenButtonTap(const std::string& button, const std::string& screen) {
    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN_BUTTON_TAP, button, screen);
}
}  // namespace

// Registered with the type in describe() and again in registerStory(). It only assigns constants,
// so a second run changes nothing.
void StoryScript::resetStatics() {
    storyScript = nullptr;
    levelStartTime = 0;
    levelOverTime = 0;
}

// The tap filter reads a static flag and captures nothing, so it is not tied to this object's
// lifetime. The three listeners capture this and must not outlive it, which is why their
// subscriptions are kept as members.
void StoryScript::onEnable() {
    // A tap on the speech dialog does not advance it while the pause panel is open.
    flow::SayDialog::setTapFilter([] { return PauseFlags::isPauseOn; });
    auto& messenger = engine::Engine::current().messenger();
    messenger.markPermanent(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY);
    backListener_ = messenger.addListener<std::string>(state::MessengerConstants::BACK_BUTTON_REVERSE_NOTIFY,
                                                       [this](const std::string& a) { showPause(a); });
    messenger.markPermanent(state::MessengerConstants::SOUND_CHANGED);
    soundListener_ = messenger.addListener<std::string>(state::MessengerConstants::SOUND_CHANGED,
                                                        [this](const std::string& s) { soundStatus(s); });
    localizationListener_ =
        localization::TextLocalization::addLocalizationChangedListener([this] { texts_.relocalize(); });
}

void StoryScript::onDisable() {
    backListener_.reset();
    soundListener_.reset();
    localizationListener_.reset();
}

void StoryScript::onDestroy() {
    // Cleared only while it still points here: a newer session may already have set it in its own
    // start() and must not lose it.
    if (storyScript == this) storyScript = nullptr;
}

// Leaving the app opens the pause panel. Coming back does nothing here, so the panel stays until
// it is resumed.
void StoryScript::onApplicationPause(bool paused) {
    if (paused) showPause();
}

// The chapter start. Every object of the scene has been created and enabled by now, so the save-point
// component already knows whether a saved game is being loaded.
void StoryScript::start() {
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    const std::string code = GameConstants::getStoryName(story);

    // The flag is cleared as soon as it is seen, so each setting of it gives at most one resume
    // event.
    if (GameConstants::IsResume(story) == 1) {
        GameConstants::setIsResume(story, 0);
        OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::RESUME_AFTER_SAVEEXIT,
                                        AnalyticsParams()
                                            .text("story_name", code)
                                            .integer("level", chapter)
                                            .text("scene", GameConstants::LastSavedScene(story)));
    }
    services::FtueEvents::sendOnce(AnalyticsEvents::FTUE_START_LEVEL_1);

    storyScript = this;
    levelStartTime = engine::Engine::current().clock().now();
    // The flag is static and outlives a scene. Left set by an earlier one, it would make the
    // filter of onEnable() hold back taps on the speech dialog.
    PauseFlags::isPauseOn = false;

    OrriEventLog::LogAnalyticsEvent(AnalyticsEvents::SCREEN, "start_screen", "tap");
    OrriEventLog::LogAnalyticsEvent(
        AnalyticsEvents::START_LEVEL,
        AnalyticsParams()
            .text("story_name", code)
            .integer("level", chapter)
            .text("hidden_object", GameConstants::isHiddenObject() ? "True" : "False")
            .integer("opening_coin_balance", state::StoreConstants::totalCoins())
            .integer("opening_move_balance", state::StoreConstants::totalMoves())
            .text("checkpoint_no", GameConstants::LastSavedScene(story))
            .text("source", GameConstants::level_source));

    // Every story hands the heroine's data over, story 1 included: its lines speak her name.
    assignVariables();

    // Counts chapter starts, not finished chapters: a stored 42 becomes 43 even when the same
    // chapter is played again.
    const int gameplays = GameConstants::totalGameplays() + 1;
    GameConstants::totalGameplays.set(gameplays);
    OrriEventLog::UserProperty(AnalyticsEvents::UP_LEVELS_PLAYED, gameplays);

    loadCurrentChapter();
    localizeScene();

    // With nothing stored the default 0 mutes the sound. A value other than 0 or 1 leaves the
    // listener volume as it is.
    const int sound = state::Prefs::getInt("SoundStatus", 0);
    if (sound == 1)
        engine::AudioSource::setListenerVolume(1);
    else if (sound == 0)
        engine::AudioSource::setListenerVolume(0);
    engine::Log::info("StoryScript: story " + num(story) + " chapter " + num(chapter) + " started");
}

void StoryScript::assignVariables() {
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    // Takes in the inactive flowcharts too, because start() calls this before loadCurrentChapter()
    // activates the chapter.
    flowchart = flow::Flowchart::findAll(true);

    const int price = usesAccessoryPrice(story, chapter)
                          ? state::DynamicConstants::CoinsRequiredForAccessory()
                          : state::DynamicConstants::CoinsRequiredForDialgoue();
    // A balance equal to the price is enough: 20 coins cover a price of 20.
    if (state::StoreConstants::totalCoins() >= price) hasCoins = true;

    if (story == 11) {
        // Chapter 16 has its own key, while chapters 26 and 27 share one. In the other chapters of
        // story 11 the pointer stays null and selectedDress is not written.
        const auto* dressKey = chapter == 16                    ? &GameConstants::DressStory11Chapter16
                               : chapter == 26 || chapter == 27 ? &GameConstants::DressStory11Chapter26
                                                                : nullptr;
        if (dressKey) {
            // The flowcharts get only 0 or 1: a stored 3 arrives as 1.
            const int selectedDress = (*dressKey)() != 0 ? 1 : 0;
            for (flow::Flowchart* f : flowchart) f->setIntegerVariable("selectedDress", selectedDress);
        }
    }

    std::string name = GameConstants::PlayerName(story);
    if (name.empty()) name = defaultPlayerName;
    const int character = GameConstants::SelectedCharacter(story);
    for (flow::Flowchart* f : flowchart) {
        f->setStringVariable("name", name);
        f->setBooleanVariable("HasCoins", hasCoins);
        f->setIntegerVariable("Character", character);
        if (story == 8) f->setIntegerVariable("ChapterNumber", chapter);
    }
}

void StoryScript::checkIfAlreadyUnlocked() {
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    // For story 5 chapter 12 the key is "Story5Chapter12DialogueUnlock". Without a stored value
    // the response counts as not bought.
    const bool unlocked =
        state::Prefs::getBool("Story" + num(story) + "Chapter" + num(chapter) + "DialogueUnlock", false);
    // The list holds raw pointers, so it is built anew here instead of relying on one made
    // earlier.
    flowchart = flow::Flowchart::findAll(true);
    for (flow::Flowchart* f : flowchart) f->setBooleanVariable("isDialogueUnlocked", unlocked);
}

// Finds the chapter objects by name alone, so the children of "Levels" must be called "Level" plus
// the chapter number, without leading zeros.
void StoryScript::loadCurrentChapter() {
    const int story = GameConstants::currentStoryNumber();
    const int chapter = GameConstants::currentChapterNumber();
    engine::Scene* scene = gameObject()->scene();
    engine::GameObject* levels = scene ? scene->findDeep("Levels") : nullptr;
    if (!levels) {
        // A component without a scene ends here as well, with "?" in place of the scene name.
        engine::Log::error("StoryScript: the scene " + (scene ? scene->name() : std::string("?")) +
                           " has no \"Levels\" object; no chapter can be played");
        return;
    }
    const int total = GameConstants::totalChaptersInStory(story);
    // With a total of 3, Level1, Level2 and Level3 are switched off, the current chapter included;
    // a missing child is passed over. The current one is switched on again below.
    for (int c = 1; c <= total; ++c)
        if (engine::GameObject* level = levels->find("Level" + num(c))) level->setActive(false);
    engine::GameObject* current = levels->find("Level" + num(chapter));
    // The loop has already run at this point, so a missing current chapter leaves the numbered
    // chapters switched off.
    if (!current) {
        engine::Log::error("StoryScript: \"Levels\" has no chapter object \"Level" + num(chapter) +
                           "\" for story " + num(story));
        return;
    }
    current->setActive(true);
}

// The texts of the chapter now active and the names of the scene's characters, in the player's language.
void StoryScript::localizeScene() {
    // Each replaced key is remembered in texts_, which is what the language listener of onEnable()
    // works from later.
    engine::Scene* scene = gameObject()->scene();
    for (flow::Flowchart* f : flow::Flowchart::findAll(false))
        if (f->gameObject() && f->gameObject()->scene() == scene) texts_.localize(*f);
    for (flow::Character* c : flow::Character::activeCharacters())
        if (c->gameObject() && c->gameObject()->scene() == scene) texts_.localize(*c);
}

void StoryScript::showPause() {
    // Set apart from the panel, so taps are held back even in a scene without a pauseObject.
    PauseFlags::isPauseOn = true;
    if (pauseObject) pauseObject->setActive(true);
    screenButtonTap("pause", "tap");
}

void StoryScript::resumeGame() {
    // While the dress screen is open the flag stays as it is, so closing the pause panel does not
    // let taps reach the speech dialog again.
    if (!PauseFlags::isDressScreenOn) PauseFlags::isPauseOn = false;
    if (pauseObject) pauseObject->setActive(false);
    screenButtonTap("resume", "pause_screen");
}

void StoryScript::showPause(const std::string& action) {
    if (action == "Pause")
        showPause();
    else if (action == "Resume")
        resumeGame();
}

void StoryScript::soundStatus(const std::string& status) {
    if (status == "Off")
        engine::AudioSource::setListenerVolume(0);
    else if (status == "On")
        engine::AudioSource::setListenerVolume(1);
}

void StoryScript::describe(engine::TypeBuilder<StoryScript>& t) {
    // showPause is overloaded, so the cast picks the form without arguments for the named
    // operation. The form with a string is used by the back-key listener and by StoryUIScript.
    t.name("StoryScript")
        .resetWith(&resetStatics)
        .field("pauseObject", &StoryScript::pauseObject)
        .op("showPause", static_cast<void (StoryScript::*)()>(&StoryScript::showPause))
        .op("resumeGame", &StoryScript::resumeGame)
        .op("soundStatus", &StoryScript::soundStatus)
        .op("checkIfAlreadyUnlocked", &StoryScript::checkIfAlreadyUnlocked)
        .op("assignVariables", &StoryScript::assignVariables)
        .op("loadCurrentChapter", &StoryScript::loadCurrentChapter);
}

static const engine::TypeRegistrar<StoryScript> registrar;

}  // namespace story
