#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Subscription.h"

namespace engine {
class Text;
class Image;
class AudioSource;
}  // namespace engine

namespace flow {

class Character;

// The speech dialog, a component on an ordinary UI object: the speaker's name and the story text are
// Text elements, the portrait an Image. Its writer types the text at writingSpeed characters per second,
// then (if asked) waits for the voice-over and for a click, and reports completion; when asked it fades
// out once the line is done.
//
// A click is a tap anywhere (tap(), also the operation "SayDialog.tap" and a click on a Button on the
// dialog's own object) or the submit input (submit()). A tap is ignored while the game's tap filter says
// so (the pause panel is open); submit always counts. A click while the text is being written shows the
// whole line at once.
class SayDialog : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SayDialog>& t);
    engine::Text* nameText = nullptr;
    engine::Text* storyText = nullptr;
    engine::Image* characterImage = nullptr;
    engine::AudioSource* voiceOverSource = nullptr;
    float writingSpeed = 60;  // characters per second; 0 or less writes the line at once
    float fadeDuration = 0.25f;
    // Read by the game's portrait rule: narrow the story text beside a shown portrait.
    bool fitTextWithImage = true;

    SayDialog();
    ~SayDialog() override;
    void awake() override;
    void update() override;
    void onDestroy() override;

    // The dialog speaking commands use; set by commands and characters that name their own.
    static SayDialog* activeSayDialog();
    static void setActiveSayDialog(SayDialog* dialog);
    // The active dialog, or else the first one in the loaded scenes (which becomes the active one).
    static SayDialog* getSayDialog();
    // Whether the pointer names a dialog that still exists.
    static bool isLive(const SayDialog* dialog);
    // Installed by the game: returns true while taps are to be ignored. Kept across engine restarts.
    static void setTapFilter(std::function<bool()> ignoreTap);

    void show(bool visible);
    // The dialog's continue button, its child of this name where it has one: hidden while a choice menu
    // is shown, shown again with the next line.
    static inline const std::string continueButtonName = "ContinueButton";
    void setContinueVisible(bool visible);
    virtual void setCharacter(Character* character);
    void setCharacterName(const std::string& name, const engine::Color& color);
    // The portrait a speaking command gives (null for none). The game's portrait rule decides what the
    // portrait element shows; without a rule, showPortrait.
    virtual void setCharacterImage(std::shared_ptr<engine::Sprite> sprite);
    // Shows the sprite on the portrait element, or hides the element when sprite is null.
    void showPortrait(std::shared_ptr<engine::Sprite> sprite);
    // Shows or hides the portrait element, keeping its picture.
    void setPortraitVisible(bool visible);
    bool isPortraitShown() const;
    // Installed by the game: its rule for the portrait element. Kept across engine restarts.
    using PortraitRule = std::function<void(SayDialog&, std::shared_ptr<engine::Sprite>)>;
    static void setPortraitRule(PortraitRule rule);
    // Installed by the game: told each time the dialog has written its line (by the writer or a tap),
    // in that same frame. Kept across engine restarts.
    using WrittenListener = std::function<void(SayDialog&)>;
    static void setWrittenListener(WrittenListener listener);
    // Kept for the portrait rule: the portrait it last showed, and the story text's starting width and
    // position, recorded the first time the text was narrowed beside a portrait.
    std::shared_ptr<engine::Sprite> currentPortrait;
    bool textStartRecorded = false;
    engine::Vec2 textStartSize, textStartPosition;
    Character* speakingCharacter() const { return speaking_; }

    void say(const std::string& text, bool clearPrevious, bool waitForClick, bool fadeWhenDone,
             bool stopVoiceover, bool waitForVO, const std::string& voiceOverClip,
             std::function<void()> onComplete);
    // Ends the line without reporting completion.
    void stop();
    void clear();

    bool tap();
    bool submit();

    bool isWriting() const { return writing_; }
    bool isWaitingForClick() const { return waitingForClick_; }
    // Writing, waiting for the voice-over or for a click.
    bool isBusy() const { return writing_ || waitingForClick_ || waitingForVO_; }
    // The whole text of the current line (with the extended lines before it).
    const std::string& fullText() const { return full_; }
    float alpha() const { return alpha_; }

  private:
    bool click();
    void showCharacters(size_t count);
    void written();
    void afterVoiceOver();
    void complete();

    engine::Subscription tapListener_;  // the panel's own button
    Character* speaking_ = nullptr;
    std::string full_;
    size_t fullLength_ = 0;  // in characters
    double progress_ = 0;    // characters shown, fractional
    bool writing_ = false;
    bool waitingForClick_ = false;
    bool waitingForVO_ = false;
    bool waitForClick_ = false;
    bool waitForVO_ = false;
    bool fadeWhenDone_ = false;
    bool stopVoiceover_ = true;
    bool fading_ = false;
    float alpha_ = 1;
    std::function<void()> onComplete_;
};

}  // namespace flow
