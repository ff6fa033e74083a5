/*
 * Turns the states of a figure's animator into sprite names and puts those sprites on its face and
 * mouth renderers. Each update() advances the flap clock, looks for the end of the figure's line,
 * which lineEnded() answers by closing the mouth, and then runs refresh(). refresh() builds the
 * two names and hands them to show(), which loads a sprite only when the name differs from the one
 * last requested for that piece. The end of a line is noticed in two ways: through the dialog's
 * written listener and through the change of isTalking() between two updates.
 */
#include "story/StageFigure.h"
#include "engine/ComponentRegistry.h"

#include <set>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/StaticReset.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/SpriteRenderer.h"
#include "flow/Character.h"
#include "flow/SayDialog.h"

namespace story {
namespace {

// Names already logged as missing, shared by all figures. The set is a function static, so it
// exists before its first use, and the clearing hook is registered once, on the first call.
std::set<std::string>& reported() {
    static std::set<std::string> names;
    static bool registered = false;
    if (!registered) {
        registered = true;
        engine::StaticReset::add([] { names.clear(); });
    }
    return names;
}

std::string withoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

}  // namespace

engine::Animator* StageFigure::animator() const {
    return gameObject() ? gameObject()->getComponent<engine::Animator>() : nullptr;
}

std::string StageFigure::faceAnimation() const {
    engine::Animator* a = animator();
    return a ? a->currentState(a->layerIndex(faceLayer)) : "";
}

std::string StageFigure::mouthAnimation() const {
    engine::Animator* a = animator();
    return a ? a->currentState(a->layerIndex(mouthLayer)) : "";
}

// The dialog pointer is checked with isLive() before anything is read through it, so keep that
// test first in the condition.
bool StageFigure::isTalking() const {
    flow::SayDialog* dialog = flow::SayDialog::activeSayDialog();
    if (!flow::SayDialog::isLive(dialog) || !dialog->isWriting()) return false;
    flow::Character* speaker = dialog->speakingCharacter();
    return speaker && speaker->figure() == gameObject();
}

void StageFigure::onEnable() {
    // Emptying the remembered names makes show() assign the sprites again even if the animator
    // states did not change while the figure was disabled.
    faceDrawing_.clear();
    mouthDrawing_.clear();
    // Taken afresh so that a value left from before the figure was disabled cannot make the first
    // update() report the end of a line.
    wasTalking_ = isTalking();
    refresh();
}

void StageFigure::update() {
    flapTime_ += engine::Time::deltaTime();
    bool talking = isTalking();
    // Only the step from talking to not talking counts. The written listener may have called
    // lineEnded() for the same line already; once the mouth has left its speaking state and no
    // speaking trigger is set, the second call returns without playing anything.
    if (wasTalking_ && !talking) lineEnded();
    wasTalking_ = talking;
    refresh();
}

void StageFigure::lineEnded() {
    engine::Animator* a = animator();
    int layer = a ? a->layerIndex(mouthLayer) : -1;
    if (layer < 0) return;
    // A speaking mouth that the line asked for and the animator has not taken yet is dropped as well.
    bool speaking = a->currentState(layer).find("Speaking") != std::string::npos;
    // A trigger left set could still start a speaking mouth after the closed state has been
    // played, so each one is reset, and a pending one counts as speaking.
    for (const char* name : {"MouthSpeaking", "MouthSpeakingShort", "MouthExtraShortSpeaking"})
        if (a->isTriggerSet(name)) {
            a->resetTrigger(name);
            speaking = true;
        }
    if (!speaking) return;
    // A face state "Idle 1" gives "MouthIdle1". With an empty face state the name is just "Mouth",
    // which falls to closedMouthState unless the controller has a state of that name. If the
    // controller lacks the fallback too, nothing is played.
    std::string closed = "Mouth" + withoutSpaces(faceAnimation());
    if (closed.find("Speaking") != std::string::npos || !a->hasState(closed)) closed = closedMouthState;
    if (a->hasState(closed)) a->play(closed, layer, 0);
}

void StageFigure::show(engine::SpriteRenderer* piece, const std::string& drawing, const std::string& fallback,
                       std::string& shown) {
    if (!piece || drawing == shown) return;
    std::string name = drawing;
    auto sprite = engine::Resources::loadSprite(name);
    // When the fallback itself is what was asked for and it does not load, there is nothing
    // further to try: no line is logged and the piece gets a null sprite.
    if (!sprite && name != fallback) {
        // The key is the drawing's name alone, so two figures lacking the same drawing produce one
        // line, with the path of the first.
        if (reported().insert(name).second)
            engine::Log::warning("stage: no drawing \"" + name + "\" for " +
                                 (gameObject() ? gameObject()->path() : std::string("?")) + "; \"" +
                                 fallback + "\" is shown");
        sprite = engine::Resources::loadSprite(fallback);
    }
    piece->sprite = sprite;
    // Remembers the requested name, not the fallback that may be on the piece; otherwise a missing
    // drawing would be looked up again every frame.
    shown = drawing;
}

engine::SpriteRenderer* StageFigure::bodyPiece() const {
    engine::GameObject* figure = gameObject();
    if (!figure) return nullptr;
    // "Body" is tried before "Dress", and a child without a sprite renderer is passed over.
    for (const char* name : {"Body", "Dress"})
        if (engine::GameObject* piece = figure->find(name))
            if (auto* r = piece->getComponent<engine::SpriteRenderer>()) return r;
    return nullptr;
}

bool StageFigure::hasBody() const {
    engine::SpriteRenderer* body = bodyPiece();
    if (!body) return true;
    const engine::Sprite* s = body->sprite.get();
    return s && s->texture && s->texture->width > 0 && s->texture->height > 0;
}

void StageFigure::refresh() {
    if (!hasBody()) {
        // No face pieces float where the body has nothing to draw; they come back with the body.
        for (engine::SpriteRenderer* piece : {face, mouth})
            if (piece) piece->sprite = nullptr;
        // Without this, show() would take the old names as still drawn and leave the pieces empty
        // when the body returns.
        faceDrawing_.clear();
        mouthDrawing_.clear();
        return;
    }
    std::string faceState = faceAnimation();
    show(face, faceState.empty() ? idleFace : "Face_" + withoutSpaces(faceState), idleFace, faceDrawing_);

    std::string mouthState = mouthAnimation();
    std::string drawing = restingMouth;
    // "MouthHappiness" becomes "Mouth_Happiness"; a bare "Mouth" or a state without that prefix
    // keeps the resting mouth.
    if (mouthState.rfind("Mouth", 0) == 0 && mouthState.size() > 5) drawing = "Mouth_" + mouthState.substr(5);
    if (mouthState.find("Speaking") != std::string::npos) {
        // Even multiples of kMouthFlap are open, odd ones closed: at 0.05 s the quotient is 0
        // (open), at 0.15 s it is 1 (closed), at 0.25 s it is 2 (open).
        bool open = isTalking() && static_cast<int>(flapTime_ / kMouthFlap) % 2 == 0;
        if (!open) drawing = restingMouth;
    } else {
        // Held at zero outside speaking states, so the next speaking mouth begins in its open
        // phase.
        flapTime_ = 0;
    }
    show(mouth, withoutSpaces(drawing), restingMouth, mouthDrawing_);
}

void StageFigure::describe(engine::TypeBuilder<StageFigure>& t) {
    t.name("StageFigure")
        .field("face", &StageFigure::face)
        .field("mouth", &StageFigure::mouth)
        .field("faceLayer", &StageFigure::faceLayer)
        .field("mouthLayer", &StageFigure::mouthLayer);
}

static const engine::TypeRegistrar<StageFigure> registrar;

// The speaker's mouth closes in the frame its line is written.
void StageFigure::installLineRule() {
    flow::SayDialog::setWrittenListener([](flow::SayDialog& dialog) {
        flow::Character* speaker = dialog.speakingCharacter();
        engine::GameObject* figure = speaker ? speaker->figure() : nullptr;
        if (StageFigure* stage = figure ? figure->getComponent<StageFigure>() : nullptr) stage->lineEnded();
    });
}
// The variable exists only to run enqueue() during static initialisation; the comma expression
// supplies its value.
static const bool lineRuleInstalled = (engine::TypeRegistry::enqueue(&StageFigure::installLineRule), true);

}  // namespace story
