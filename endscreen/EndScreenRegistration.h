#pragma once

namespace endscreen {
// Registers the end screen, the rating and feedback panels and the survey outbox.
void registerEndScreen();
}  // namespace endscreen
