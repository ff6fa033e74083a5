/*
 * Counts a level's time down and turns it into a clock text and one-shot actions. StartTimer sets
 * the time, update takes off the frame's share while the level is Playing, and SetText redraws and
 * fires once a whole second has passed. SubtractTime only lowers the number; the text and the
 * actions follow from update.
 */
#include "hidden_object/GameTimer.h"

#include "engine/ComponentRegistry.h"

#include <cmath>
#include <cstdio>

#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "hidden_object/HOGameplayScript.h"
#include "localization/TextLocalization.h"
#include "localization/Utf8Text.h"

namespace hidden_object {

void GameTimer::StartTimer(int startFrom, engine::Text* textField) {
    lastTime = startFrom;
    timer = static_cast<float>(startFrom);
    text = textField;
    isRunning = true;
    if (text) text->text = format(lastTime);
}

void GameTimer::AddCallback(int second, std::function<void()> action) {
    callbacks[second] = std::move(action);
}

void GameTimer::SubtractTime(float seconds) {
    timer -= seconds;
    if (timer < 0) timer = 0;
}

std::string GameTimer::format(int seconds) {
    int minutes = seconds / 60, rest = seconds % 60;
    if (seconds < 0) minutes = rest = 0;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, rest);
    return localization::Utf8Text::toUpper(localization::TextLocalization::Get(timeKey)) + ": " + clock;
}

void GameTimer::SetText() {
    int previous = lastTime;
    lastTime = static_cast<int>(std::ceil(timer));
    if (text) text->text = format(lastTime);
    // The callback of the second reached; one passed over by a long frame runs too.
    auto it = callbacks.lower_bound(lastTime);
    // lower_bound gives the smallest registered second not below the one now shown. Going from 5
    // to 2 with an action at 3, 3 is below 5, so it runs; an action at 5 or above does not.
    if (it == callbacks.end() || (it->first != lastTime && it->first >= previous)) return;
    auto action = std::move(it->second);
    // Erased and stopped before the call, so the action may restart the timer and register the
    // same second again.
    callbacks.erase(it);
    if (lastTime <= 0) isRunning = false;
    if (action) action();
}

void GameTimer::update() {
    HOGameplayScript* level = HOGameplayScript::CurrentLevel;
    if (!level || level->CurState != HOGameplayScript::GameState::Playing || !isRunning) return;
    timer -= engine::Time::deltaTime();
    // With 120 shown, 119.5 still rounds up to 120; at 118.9 SetText shows 119.
    if (timer < static_cast<float>(lastTime) - 1) SetText();
}

void GameTimer::describe(engine::TypeBuilder<GameTimer>& t) {
    t.name("GameTimer")
        .field("text", &GameTimer::text)
        .op("PauseTime", &GameTimer::PauseTime)
        .op("ResumeTime", &GameTimer::ResumeTime)
        .op("SubtractTime", &GameTimer::SubtractTime)
        .op("GetSeconds", &GameTimer::GetSeconds);
}
static const engine::TypeRegistrar<GameTimer> registrar;

}  // namespace hidden_object
