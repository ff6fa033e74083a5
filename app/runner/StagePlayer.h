#pragma once
#include <string>

#include "app/runner/GameSession.h"

namespace app {

// Plays a story chapter as a player does, for the scenario runner: advancing lines as taps do, picking
// menu options, or playing on to the chapter's end. Each step runs frames until the story waits for the
// player again (a line written and waiting for its tap, a menu shown), the chapter's blocks have ended or
// the scene changed.
class StagePlayer {
  public:
    explicit StagePlayer(GameSession& session) : session_(session) {}

    // The line waiting (or being written) is completed and advanced by one tap.
    bool next(std::string& error);
    // Picks the option shown at position n (from 1).
    bool choose(int n, std::string& error);
    // Plays to the chapter's end, picking the first (or last) option of every menu, within realSeconds.
    // A paid option the player cannot pay for is passed over for the nearest one she can; on a dress
    // screen the first pick takes the left outfit and the last the right one (worn when owned, bought
    // when the coins cover it, else the screen is skipped).
    bool playToEnd(bool last, double realSeconds, std::string& error);
    // On the dress screen: wears (or buys) the outfit of a side, "left" or "right", or skips ("skip").
    bool dress(const std::string& choice, std::string& error);

    // What the story waits for now, in words ("the line \"...\"", "a menu of 2 options", "nothing").
    std::string waitingFor() const;

  private:
    enum class Wait { Line, Menu, Dress, Ended, Busy };
    Wait state() const;
    // Runs frames until the story waits for the player or has ended; false after maxSeconds of game time.
    bool settle(float maxSeconds = 60);
    // The option playToEnd picks: the first (last) one whose price the coins cover; 0 when none.
    int affordableOption(bool last) const;

    GameSession& session_;
};

}  // namespace app
