#pragma once
#include <iosfwd>
#include <string>

#include "app/runner/GameSession.h"

namespace app {

// Plays the game in a terminal: prints what the screen shows, numbers the controls, and reads the
// player's choice (a number taps that control, b is the back key, q quits, an empty line lets time pass).
class TextPresenter {
  public:
    TextPresenter(GameSession& session, std::istream& in, std::ostream& out);
    int run();

  private:
    void print();
    GameSession& session_;
    std::istream& in_;
    std::ostream& out_;
    std::string lastStage_;
};

}  // namespace app
