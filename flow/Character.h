#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace flow {

class SayDialog;

enum class FacingDirection { None = 0, Left = 1, Right = 2 };

// A character record on the character's figure object: the name and its colour shown in the speech
// dialog, portraits, the character's own speech dialog and its place on stage. Records add themselves to
// the list of active characters while enabled. Kinds of record the game needs (proxies, stored
// characters) derive from it and call the base hooks.
class Character : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Character>& t);
    std::string nameText;
    engine::Color nameColor;
    std::string soundEffect;
    std::vector<std::shared_ptr<engine::Sprite>> portraits;
    FacingDirection portraitsFace = FacingDirection::None;
    SayDialog* setSayDialog = nullptr;
    std::string description;
    // Place on stage: 0 to the number of positions - 1, -1 when not placed.
    int characterPositionInScene = -1;

    ~Character() override;
    void onEnable() override;
    void onDisable() override;

    // The figure: the object the record is on.
    engine::GameObject* figure() const { return gameObject(); }
    // The name shown for the character: nameText, or the object's name when that is empty.
    std::string displayName() const;
    // The portrait with that sprite name, or nullptr.
    std::shared_ptr<engine::Sprite> portrait(const std::string& name) const;

    static const std::vector<Character*>& activeCharacters();
    static void clearActiveCharacters();

  protected:
    void registerActive();
    void unregisterActive();
};

}  // namespace flow
