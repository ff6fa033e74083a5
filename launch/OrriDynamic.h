#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"
#include "engine/Sprite.h"
#include "engine/web/WebRequest.h"

namespace launch {

// The remote configuration: once per launch, when it starts, it fetches the configuration document from
// `dynamicDataLink`, writes the economy values, the story order and the interstitial interval into the
// persistent store, downloads the three promotion pictures, and grants the first-time gift of coins and
// moves once per install. Without a network it stores the built-in offline values instead.
//
// Long-lived: the first copy moves to the persistent scene; a copy created later removes its own object at
// once and fetches nothing.
class OrriDynamic : public engine::Component, public engine::SingleInstance<OrriDynamic> {
  public:
    static void describe(engine::TypeBuilder<OrriDynamic>& t);
    static inline const std::string storyOrderKey = "story_order";
    static inline const std::string firstTimeCoinsKey = "isFirstTimeCoins";

    // Promotion slots 1 to 3 of "more_games" (read by the also-play tiles); they live for the launch only.
    static inline std::string clickURL1, clickURL2, clickURL3;
    static inline std::string imageURL1, imageURL2, imageURL3;
    static inline std::string promoCampaign1, promoCampaign2, promoCampaign3;
    static inline std::shared_ptr<engine::WebRequest> promoURL1, promoURL2,
        promoURL3;                                                                   // the picture downloads
    static inline std::shared_ptr<engine::Texture> promoTex1, promoTex2, promoTex3;  // the pictures
    static inline bool bUrlLoad = false;  // all three slots were handled

    void awake() override;
    void start() override;

    // The fetch has run to its end in this launch (the gift step included).
    bool finished() const { return finished_; }

    // Stores the built-in offline values: unlock prices and moves gifts of all stories, the story order and
    // the two dress prices.
    static void LoadOfflineValues();
    // An integer field of the document: the value's text form, trimmed, as a signed 32-bit decimal integer
    // ("30" and 30 give 30; 12.5, "abc" and out-of-range numbers give nothing).
    static std::optional<int> parseInteger(const nlohmann::json& value);
    // Applies "interstitial_timer" and "extras" of a document's "result" object, field by field.
    static void applyResult(const nlohmann::json& result);
    // The first-time gift (once per install).
    static void grantFirstTimeGift();

    // Registers the component type for scene data.
    static void resetStatics();

  private:
    engine::Routine fetch();
    engine::Routine loadPromotions(nlohmann::json moreGames);
    bool finished_ = false;
};

}  // namespace launch
