#pragma once
#include <iosfwd>
#include <string>

#include "app/runner/GameSession.h"

namespace app {

// Plays the game in a terminal: prints what the screen shows, numbers the controls, and reads the
// player's choice (a number taps that control, b is the back key, q quits, an empty line lets time pass).
// A picture larger than the screen (a hidden-object level) is described as numbered regions of the view:
// "r N" taps the middle of region N, "z N" zooms into it, "zo" zooms out, "pl", "pr", "pu", "pd" pan.
class TextPresenter {
  public:
    TextPresenter(GameSession& session, std::istream& in, std::ostream& out);
    int run();

  private:
    void print();
    // Handles a picture command; false when the line is none.
    bool picture(const std::string& line);
    GameSession& session_;
    std::istream& in_;
    std::ostream& out_;
    std::string lastStage_;
};

}  // namespace app
