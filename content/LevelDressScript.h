#pragma once
#include <string>
#include "engine/TypeRegistry.h"

#include "engine/Component.h"
#include "engine/Messenger.h"

namespace content {

// On each piece of a character figure that shows a dress: "WearDress" and "WearPurchasedDress" naming
// this character (the code contains characterName, letter case ignored) put that dress on the piece's
// sprite renderer. The heroine's pieces have "you" in characterName; a default dress code gives her own
// default dress (the chosen girl's, or the stored look of stories 12 to 14).
class LevelDressScript : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<LevelDressScript>& t);
    std::string characterName;
    std::string dressName;
    bool canWear = false;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void WearDress(const std::string& code);
    void WearPurchasedDress(const std::string& code);

    // The heroine's own default dress in the current story.
    static std::string heroineDefaultDress();

  private:
    bool names(const std::string& code) const;
    bool isHeroine() const;
    void clearIfCannotWear();
    void show(const std::string& image);
    void stopListening();
    engine::Subscription wear_;
    engine::Subscription purchased_;
};

}  // namespace content
