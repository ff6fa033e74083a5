#pragma once
#include <functional>
#include <string>

#include "flow/Command.h"
#include "flow/Input.h"

namespace flow {

// Replaces the loaded scenes by the named one (at the end of the frame). The block does not go on: the
// scene load ends it, unless the scene cannot be loaded (logged) or the flowchart survives scene loads.
class LoadScene : public Command {
  public:
    static void describe(engine::TypeBuilder<LoadScene>& t);
    StringInput sceneName;

    void onEnter() override;
    void check(LoadContext& ctx) const override;
    std::string summary() const override {
        return sceneName.isVariable() ? "{$" + sceneName.variable + "}" : sceneName.constant;
    }

    // Called with the scene name right before the command asks for the load (the game clears its
    // game-scene flag there). Installed once; kept across engine restarts.
    static void setBeforeLoad(std::function<void(const std::string&)> hook);
};

}  // namespace flow
