/*
 * Plays a five-second story trailer over the game and reports through a callback whether it ran to
 * its end. The parts and timing of the one overlay sit in a single shared State. open() builds the
 * objects, adds animate() as a frame hook and calls it once; animate() then works out the picture
 * from the unscaled time since opening, so a slow frame does not shift the later ones. close()
 * takes the overlay down and runs the callback, while reset() takes it down without telling the
 * caller.
 */
#include "platform/VideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/OverlayUi.h"

namespace platform {
namespace {
struct State {
    engine::GameObject* root = nullptr;
    engine::Engine* engine = nullptr;
    int hook = 0;
    VideoOverlay::Kind kind = VideoOverlay::Kind::Interstitial;
    VideoOverlay::Ending ending = VideoOverlay::Ending::Player;
    int story = 1;
    double startedAt = 0;
    bool ended = false;
    std::function<void(bool)> onClosed;
    // Parts of the picture that move.
    engine::RectTransform* artA = nullptr;
    engine::Image* artAImage = nullptr;
    engine::Image* artBImage = nullptr;
    engine::RectTransform* heroine = nullptr;
    engine::Image* heroineImage = nullptr;
    engine::GameObject* endCard = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* closeLabel = nullptr;
};
State& state() {
    static State s;
    return s;
}

float clamp01(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }

// The first background of a story that the game ships, for the trailer.
std::string background(int story, const char* place) { return "S" + std::to_string(story) + "_BG_" + place; }
}  // namespace

void VideoOverlay::open(Kind kind, int story, Ending ending,
                        std::function<void(bool watchedToEnd)> onClosed) {
    // The reset is registered on the first open and not again. It just clears the state and
    // touches neither the hook nor the objects.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        engine::StaticReset::add([] { state() = State{}; });
    }
    // The callback of the overlay being replaced runs here, before the state is filled for the new
    // one.
    if (isOpen()) close();
    State& s = state();
    s = State{};
    s.kind = kind;
    s.ending = ending;
    s.story = story;
    s.onClosed = std::move(onClosed);
    s.engine = &engine::Engine::current();
    s.startedAt = engine::Time::state().unscaledTime;

    const engine::Color white{1, 1, 1, 1};
    s.root = OverlayUi::root(objectName);
    OverlayUi::image(s.root, {0.05f, 0.04f, 0.08f, 1});
    // Two backgrounds wider than the screen: the first pans to the left, the second fades in over it.
    engine::GameObject* a = OverlayUi::rect(s.root, "ArtA", {160, 0}, {1404, 2496});
    s.artA = a->getComponent<engine::RectTransform>();
    s.artAImage = OverlayUi::image(a, white, background(story, "Street"), false);
    engine::GameObject* b = OverlayUi::rect(s.root, "ArtB", {0, 0}, {1404, 2496});
    // Starts transparent, as does the heroine; animate() raises the alpha.
    s.artBImage = OverlayUi::image(b, {1, 1, 1, 0}, background(story, "Cafe"), false);
    engine::GameObject* h = OverlayUi::rect(s.root, "Heroine", {0, -260}, {600, 1400});
    s.heroine = h->getComponent<engine::RectTransform>();
    s.heroineImage =
        OverlayUi::image(h, {1, 1, 1, 0}, "S" + std::to_string(story) + "_You1Dress_Default", false);
    s.endCard = OverlayUi::rect(s.root, "EndCard", {0, 120}, {1080, 900});
    OverlayUi::image(s.endCard, {0.05f, 0.04f, 0.08f, 0.85f}, "", false);
    engine::GameObject* thumb = OverlayUi::rect(s.endCard, "Thumbnail", {0, 80}, {620, 620});
    OverlayUi::image(thumb, white, "Story" + std::to_string(story) + "Thumb", false);
    engine::GameObject* tagline = OverlayUi::rect(s.endCard, "Tagline", {0, -340}, {960, 120});
    OverlayUi::text(tagline, "Starling Diaries", 64, white, true);
    s.endCard->setActive(false);

    engine::GameObject* badge = OverlayUi::rect(s.root, "AdBadge", {-440, 890}, {140, 70});
    OverlayUi::image(badge, {0.98f, 0.77f, 0.2f, 1}, "", false);
    OverlayUi::text(OverlayUi::rect(badge, "Label", {0, 0}, {140, 70}), "Ad", 40, {0.1f, 0.1f, 0.1f, 1},
                    true);
    OverlayUi::image(OverlayUi::rect(s.root, "CountdownBackdrop", {0, 890}, {110, 110}), {0, 0, 0, 0.6f}, "",
                     false);
    engine::GameObject* count = OverlayUi::rect(s.root, "Countdown", {0, 890}, {400, 90});
    s.countdown = OverlayUi::text(count, "", 56, white, true);
    engine::Button* closeButton = OverlayUi::button(s.root, "Close", {380, 890}, {260, 100}, "",
                                                    {0, 0, 0, 0.6f}, [] { VideoOverlay::close(); });
    s.closeLabel = closeButton->gameObject()->find("Label")->getComponent<engine::Text>();
    // The hook's id is kept because close() and reset() need it to remove the hook.
    s.hook = s.engine->addFrameHook(animate);
    engine::Log::info(std::string("ad overlay: ") +
                      (kind == Kind::Rewarded ? "rewarded video" : "interstitial") + " of story " +
                      std::to_string(story) + " started");
    // Puts the fades, countdown and labels in their state for time zero without waiting for the
    // first hook call.
    animate();
}

bool VideoOverlay::isOpen() {
    const State& s = state();
    // An overlay built under another engine counts as closed, so its stored pointers are not used.
    return s.root && engine::Engine::hasCurrent() && s.engine == &engine::Engine::current();
}

int VideoOverlay::secondsLeft() {
    if (!isOpen()) return 0;
    double elapsed = engine::Time::state().unscaledTime - state().startedAt;
    // Rounds up, so 4.2 s elapsed shows 1 and the count reaches 0 at the full length. The small
    // subtraction absorbs rounding noise: 3.0000001 s left shows 3, not 4.
    return std::max(0, static_cast<int>(std::ceil(kLength - elapsed - 1e-6)));
}

int VideoOverlay::story() { return state().story; }

void VideoOverlay::animate() {
    State& s = state();
    if (!isOpen()) return;
    const double t = engine::Time::state().unscaledTime - s.startedAt;
    const double p = std::min(1.0, t / kLength);
    // Pans from x 160 to -160 while y goes from -40 to 40; at 2.5 s the picture is at (0, 0).
    s.artA->anchoredPosition = {static_cast<float>(160 - 320 * p), static_cast<float>(-40 + 80 * p)};
    s.artAImage->color.a = clamp01(t / 0.5);
    // Fades in from 2 to 3 s and out from 4 to 4.5 s: the product of both ramps is 0.5 at 4.25 s.
    s.artBImage->color.a = clamp01((t - 2.0) / 1.0) * (1 - clamp01((t - 4.0) / 0.5));
    s.heroineImage->color.a = clamp01((t - 1.0) / 0.8) * (1 - clamp01((t - 3.6) / 0.4));
    // Slides in from x -120 to 0 between 1 and 2.5 s, so it is at -60 at 1.75 s.
    s.heroine->anchoredPosition = {static_cast<float>(-120 + 120 * clamp01((t - 1.0) / 1.5)), -260};
    s.endCard->setActive(t >= 4.0);
    const int left = secondsLeft();
    // The flag latches: the end is logged once, and close() later reads it as "watched".
    if (!s.ended && left == 0) {
        s.ended = true;
        engine::Log::info("ad overlay: the video played to its end");
    }
    s.countdown->text = s.ended ? "" : std::to_string(left);
    s.closeLabel->text = s.ended ? "Close" : (s.kind == Kind::Rewarded ? "Skip" : "X");
    // Has to stay the last step: close() empties the state that s refers to, so the part pointers
    // are null afterwards.
    if ((s.ending == Ending::WatchToEnd && s.ended) || (s.ending == Ending::CloseEarly && t >= 1.0)) close();
}

void VideoOverlay::close() {
    State& s = state();
    if (!isOpen()) return;
    // The result, callback and story are taken out before the state is cleared. The callback runs
    // last, when isOpen() is already false, so it can open another overlay without that one being
    // wiped here.
    const bool watched = s.ended;
    s.engine->removeFrameHook(s.hook);
    OverlayUi::destroy(s.root);
    auto done = std::move(s.onClosed);
    const int story = s.story;
    s = State{};
    // Kept so that story() still names the last video after it has closed.
    s.story = story;
    engine::Log::info(std::string("ad overlay: closed ") + (watched ? "after the end" : "before the end"));
    if (done) done(watched);
}

void VideoOverlay::reset() {
    State& s = state();
    // With another engine current, or none, the old hook and objects are left alone and just the
    // state is dropped.
    if (isOpen()) {
        s.engine->removeFrameHook(s.hook);
        OverlayUi::destroy(s.root);
    }
    s = State{};
}

}  // namespace platform
