/*
 * Types a line of story text into a Text element frame by frame, then passes through optional
 * waits to a completion callback. say() stores the line and its options, update() advances the
 * writing, voice-over and fade stages, and click() pushes the current stage forward; written(),
 * afterVoiceOver() and complete() are the hand-offs between stages. Function-local statics hold
 * what all dialogs share: the list of live instances, the active dialog and the hooks installed by
 * the game. The callback runs at most once per line, and stop() drops it uncalled.
 */
#include "flow/SayDialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/Character.h"

namespace flow {
namespace {
// Built on first use, so a dialog can register itself whatever the order of static initialisation.
std::vector<SayDialog*>& live() {
    static std::vector<SayDialog*> list;
    return list;
}
SayDialog*& active() {
    static SayDialog* dialog = nullptr;
    return dialog;
}
std::function<bool()>& tapFilter() {
    static std::function<bool()> filter;
    return filter;
}
SayDialog::PortraitRule& portraitRule() {
    static SayDialog::PortraitRule rule;
    return rule;
}
SayDialog::WrittenListener& writtenListener() {
    static SayDialog::WrittenListener listener;
    return listener;
}
}  // namespace

SayDialog::SayDialog() { live().push_back(this); }
SayDialog::~SayDialog() {
    std::erase(live(), this);
    if (active() == this) active() = nullptr;
}

// Compares addresses only, so a pointer to a deleted dialog can be tested without being
// dereferenced.
bool SayDialog::isLive(const SayDialog* dialog) {
    return dialog && std::find(live().begin(), live().end(), dialog) != live().end();
}

SayDialog* SayDialog::activeSayDialog() { return isLive(active()) ? active() : nullptr; }
void SayDialog::setActiveSayDialog(SayDialog* dialog) { active() = dialog; }

// An active dialog whose object is gone or pending destruction is passed over and a new one is
// searched for. The result is stored even when null, so the next call searches again.
SayDialog* SayDialog::getSayDialog() {
    SayDialog* d = activeSayDialog();
    if (d && d->gameObject() && !d->gameObject()->pendingDestroy()) return d;
    if (!engine::Engine::hasCurrent()) return nullptr;
    d = engine::Engine::current().findComponent<SayDialog>(true);
    active() = d;
    return d;
}

void SayDialog::setTapFilter(std::function<bool()> ignoreTap) { tapFilter() = std::move(ignoreTap); }

void SayDialog::awake() {
    if (auto* panel = gameObject()->getComponent<engine::Button>())
        tapListener_ = panel->addListener([this] { tap(); });
}

// Dropping the callback here means that destroying a dialog in mid-line does not report the line
// as complete.
void SayDialog::onDestroy() {
    stop();
    if (active() == this) active() = nullptr;
}

// One stage at most advances per frame, so a voice-over wait that starts when the text is done is
// first polled on the next update.
void SayDialog::update() {
    float dt = engine::Time::deltaTime();
    if (writing_) {
        // The fraction is carried between frames: at 60 characters per second and 0.02 s frames,
        // progress goes 1.2, 2.4, 3.6 and the text shows 1, 2, then 3 characters.
        progress_ += static_cast<double>(dt) * writingSpeed;
        size_t shown = static_cast<size_t>(std::floor(progress_));
        if (shown >= fullLength_) {
            showCharacters(fullLength_);
            written();
        } else {
            showCharacters(shown);
        }
    } else if (waitingForVO_) {
        // A missing source counts as finished, so the line cannot hang on it.
        if (!voiceOverSource || !voiceOverSource->isPlaying()) {
            waitingForVO_ = false;
            afterVoiceOver();
        }
    } else if (fading_) {
        // With fadeDuration 0.25, a frame of 0.125 s takes 0.5 off alpha, so two such frames hide
        // the dialog. The test avoids a division by zero if the duration is set to 0 during a
        // fade.
        alpha_ = fadeDuration > 0 ? alpha_ - dt / fadeDuration : 0;
        if (alpha_ <= 0) {
            alpha_ = 0;
            fading_ = false;
            show(false);
        }
    }
}

// Showing also cancels a running fade and restores full alpha; otherwise update() would go on to
// hide a dialog that is in use again.
void SayDialog::show(bool visible) {
    if (visible) {
        alpha_ = 1;
        fading_ = false;
    }
    if (gameObject() && gameObject()->activeSelf() != visible) gameObject()->setActive(visible);
}

// Without a character the name is emptied but the text keeps its present colour.
void SayDialog::setCharacter(Character* character) {
    speaking_ = character;
    if (character)
        setCharacterName(character->displayName(), character->nameColor);
    else
        setCharacterName("", nameText ? nameText->color : engine::Color{});
}

void SayDialog::setCharacterName(const std::string& name, const engine::Color& color) {
    if (!nameText) return;
    nameText->text = name;
    nameText->color = color;
}

void SayDialog::setPortraitRule(PortraitRule rule) { portraitRule() = std::move(rule); }

void SayDialog::setWrittenListener(WrittenListener listener) { writtenListener() = std::move(listener); }

void SayDialog::setCharacterImage(std::shared_ptr<engine::Sprite> sprite) {
    if (portraitRule())
        portraitRule()(*this, std::move(sprite));
    else
        showPortrait(std::move(sprite));
}

void SayDialog::showPortrait(std::shared_ptr<engine::Sprite> sprite) {
    if (!characterImage) return;
    characterImage->sprite = sprite;
    setPortraitVisible(sprite != nullptr);
}

void SayDialog::setPortraitVisible(bool visible) {
    if (!characterImage) return;
    engine::GameObject* go = characterImage->gameObject();
    // When the image sits on the dialog's own object, deactivating that object would hide the
    // whole dialog, so only the image component is switched. isPortraitShown() makes the same
    // distinction.
    if (go && go != gameObject())
        go->setActive(visible);
    else
        characterImage->setEnabled(visible);
}

bool SayDialog::isPortraitShown() const {
    if (!characterImage) return false;
    engine::GameObject* go = characterImage->gameObject();
    if (go && go != gameObject()) return go->activeSelf();
    return characterImage->enabled();
}

void SayDialog::setContinueVisible(bool visible) {
    engine::GameObject* button = gameObject() ? gameObject()->find(continueButtonName) : nullptr;
    if (button && button->activeSelf() != visible) button->setActive(visible);
}

// Starts a line at once, even over an unfinished one, whose callback is replaced without being
// called.
void SayDialog::say(const std::string& text, bool clearPrevious, bool waitForClick, bool fadeWhenDone,
                    bool stopVoiceover, bool waitForVO, const std::string& voiceOverClip,
                    std::function<void()> onComplete) {
    show(true);
    setContinueVisible(true);
    size_t start = 0;
    if (clearPrevious) {
        full_ = text;
    } else {
        // Taken before appending, so typing resumes after the text already there: "Hello" extended
        // by " there" starts at 5 of 11. Lengths count UTF-8 characters, not bytes, to match
        // showCharacters().
        start = engine::utf8Length(full_);
        full_ += text;
    }
    fullLength_ = engine::utf8Length(full_);
    progress_ = static_cast<double>(start);
    waitForClick_ = waitForClick;
    waitForVO_ = waitForVO;
    fadeWhenDone_ = fadeWhenDone;
    stopVoiceover_ = stopVoiceover;
    waitingForClick_ = false;
    waitingForVO_ = false;
    onComplete_ = std::move(onComplete);
    if (voiceOverSource) {
        if (!voiceOverClip.empty()) {
            voiceOverSource->clip = voiceOverClip;
            voiceOverSource->play();
        } else if (stopVoiceover) {
            voiceOverSource->stop();
        }
    }
    writing_ = true;
    // With nothing to type, the later stages run inside this call, so onComplete may fire before
    // say() returns.
    if (writingSpeed <= 0 || start >= fullLength_) {
        showCharacters(fullLength_);
        written();
    } else {
        showCharacters(start);
    }
}

void SayDialog::showCharacters(size_t count) {
    if (storyText) storyText->text = engine::utf8Prefix(full_, count);
}

// The writing flag is cleared before the listener runs, so isWriting() is already false for it.
// The listener is told before any wait for voice-over or click begins.
void SayDialog::written() {
    writing_ = false;
    if (writtenListener()) writtenListener()(*this);
    if (waitForVO_ && voiceOverSource && voiceOverSource->isPlaying()) {
        waitingForVO_ = true;
        return;
    }
    afterVoiceOver();
}

void SayDialog::afterVoiceOver() {
    if (waitForClick_) {
        waitingForClick_ = true;
        return;
    }
    complete();
}

void SayDialog::complete() {
    waitingForClick_ = false;
    if (stopVoiceover_ && voiceOverSource) voiceOverSource->stop();
    // The fade is set up before the callback runs. If the callback starts another line, show(true)
    // cancels the fade and the dialog stays visible.
    if (fadeWhenDone_) {
        if (fadeDuration > 0)
            fading_ = true;
        else
            show(false);
    }
    // The callback is moved out and the member emptied before the call, because the callback may
    // call say() on this dialog and store a new one, which clearing afterwards would wipe.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

// A fade already in progress is left to run its course.
void SayDialog::stop() {
    writing_ = false;
    waitingForClick_ = false;
    waitingForVO_ = false;
    onComplete_ = nullptr;
    if (voiceOverSource) voiceOverSource->stop();
}

void SayDialog::clear() {
    stop();
    full_.clear();
    fullLength_ = 0;
    progress_ = 0;
    if (storyText) storyText->text.clear();
}

// A filtered tap returns false and leaves the line untouched.
bool SayDialog::tap() {
    if (tapFilter() && tapFilter()()) return false;
    return click();
}

bool SayDialog::submit() { return click(); }

// Each click ends one stage: the first completes the text, and a second is needed to pass the
// click wait if one was asked for. Cutting the voice-over short still leads to that click wait.
// False means there was nothing to advance.
bool SayDialog::click() {
    if (writing_) {
        progress_ = static_cast<double>(fullLength_);
        showCharacters(fullLength_);
        written();
        return true;
    }
    if (waitingForVO_) {
        waitingForVO_ = false;
        if (voiceOverSource) voiceOverSource->stop();
        afterVoiceOver();
        return true;
    }
    if (waitingForClick_) {
        complete();
        return true;
    }
    return false;
}

void SayDialog::describe(engine::TypeBuilder<SayDialog>& t) {
    // The reset clears only the active dialog; the hooks are left in place.
    t.name("SayDialog")
        .resetWith([] { setActiveSayDialog(nullptr); })
        .field("nameText", &SayDialog::nameText)
        .field("storyText", &SayDialog::storyText)
        .field("characterImage", &SayDialog::characterImage)
        .field("voiceOverSource", &SayDialog::voiceOverSource)
        .field("writingSpeed", &SayDialog::writingSpeed)
        .field("fadeDuration", &SayDialog::fadeDuration)
        .field("fitTextWithImage", &SayDialog::fitTextWithImage)
        .op("tap", &SayDialog::tap)
        .op("submit", &SayDialog::submit);
}

static const engine::TypeRegistrar<SayDialog> registrar;

}  // namespace flow
