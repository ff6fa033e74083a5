/*
 * Fetches the remote configuration as JSON and spreads it over the stored game values, with
 * built-in offline values as the base until a fetch has succeeded. start() launches the fetch()
 * routine, which waits for the bundle cache, requests and checks the document, passes it to
 * applyResult and then loads the promotion pictures through loadPromotions. Whatever the outcome
 * of the request, the routine ends with the first-time gift and sets finished_. The promotion data
 * lives in static members reached through slots(), so it outlasts the component until
 * resetStatics.
 */
#include "launch/OrriDynamic.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/StaticReset.h"
#include "engine/bundle/BundleCache.h"
#include "state/DynamicConstants.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/Prefs.h"
#include "state/StoreConstants.h"

namespace launch {

using engine::Log;
using nlohmann::json;
using state::DynamicConstants;
using state::GameConstants;
using state::Prefs;
using state::StoreConstants;

namespace {

// Holds each story from 1 to 14 exactly once, as story numbers in list order; story 2 comes first.
const std::vector<int> kOfflineStoryOrder = {2, 1, 12, 13, 4, 3, 5, 14, 10, 11, 8, 7, 9, 6};

// Ties a key of "extras" to the setter that stores its value, so supporting another integer means
// adding one entry to the table.
struct IntField {
    std::string name;
    std::function<void(int)> store;
};

// The integer fields of "extras", in the order they are applied.
const std::vector<IntField>& extrasFields() {
    // Built once, on the first call, and shared afterwards.
    static const std::vector<IntField> fields = [] {
        std::vector<IntField> f = {
            {"coinpack_free", [](int v) { StoreConstants::CoinPack_Free.set(v); }},
            {"coinpack_1", [](int v) { StoreConstants::CoinPack_1.set(v); }},
            {"coinpack_2", [](int v) { StoreConstants::CoinPack_2.set(v); }},
            {"coinpack_3", [](int v) { StoreConstants::CoinPack_3.set(v); }},
            {"movepack_free", [](int v) { StoreConstants::MovePack_Free.set(v); }},
            {"movepack_1", [](int v) { StoreConstants::MovePack_1.set(v); }},
            {"movepack_2", [](int v) { StoreConstants::MovePack_2.set(v); }},
            {"movepack_3", [](int v) { StoreConstants::MovePack_3.set(v); }},
            {"rewarded_moves", [](int v) { StoreConstants::Rewarded_Moves.set(v); }},
            {"rewarded_coins", [](int v) { StoreConstants::Rewarded_Coins.set(v); }},
            {"first_time_hint_price", [](int v) { DynamicConstants::firstTimeHintPrice.set(v); }},
            {"hint_already_used_price", [](int v) { DynamicConstants::hintAlreadyUsedPrice.set(v); }},
            {"level_end_coins_awarded", [](int v) { DynamicConstants::levelEndCoinsAwarded.set(v); }},
            {"coins_awarded_at_start", [](int v) { DynamicConstants::CoinsAwardedAtStart.set(v); }},
            {"moves_awarded_at_start", [](int v) { DynamicConstants::MovesAwardedAtStart.set(v); }},
            {"coins_required_for_dialogue", [](int v) { DynamicConstants::CoinsRequiredForDialgoue.set(v); }},
            {"coins_required_for_accessory",
             [](int v) { DynamicConstants::CoinsRequiredForAccessory.set(v); }},
            {"coins_required_for_left_dress",
             [](int v) { DynamicConstants::CoinsRequiredForLeftDress.set(v); }},
            {"coins_required_for_right_dress",
             [](int v) { DynamicConstants::CoinsRequiredForRightDress.set(v); }},
        };
        // Produces two keys for each story, for example "coins_for_unlocking_story2" and
        // "moves_given_for_unlocking_story2". The story number is captured by value because the
        // lambdas outlive the loop.
        for (int story : {2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
            std::string n = std::to_string(story);
            f.push_back({"coins_for_unlocking_story" + n,
                         [story](int v) { DynamicConstants::setStoryUnlockPrice(story, v); }});
            f.push_back({"moves_given_for_unlocking_story" + n,
                         [story](int v) { DynamicConstants::setStoryMovesGift(story, v); }});
        }
        f.push_back({"free_moves_timer", [](int v) { DynamicConstants::freeMovesTime.set(v); }});
        f.push_back({"timer_moves_awarded", [](int v) { DynamicConstants::timerMovesAward.set(v); }});
        f.push_back({"game_version", [](int v) { DynamicConstants::UpdatedGameVersion.set(v); }});
        f.push_back({"christmas_start", [](int v) { DynamicConstants::ChristmasStart.set(v); }});
        f.push_back({"offline_plays_allowed", [](int v) { DynamicConstants::offlinePlaysAllowed.set(v); }});
        return f;
    }();
    return fields;
}

// Points at the static members of one promotion, so a write through any copy of a Slot changes
// OrriDynamic itself.
struct Slot {
    const char* name;
    std::string* clickURL;
    std::string* imageURL;
    std::string* campaign;
    std::shared_ptr<engine::WebRequest>* request;
    std::shared_ptr<engine::Texture>* texture;
};

std::vector<Slot> slots() {
    return {
        {"one", &OrriDynamic::clickURL1, &OrriDynamic::imageURL1, &OrriDynamic::promoCampaign1,
         &OrriDynamic::promoURL1, &OrriDynamic::promoTex1},
        {"two", &OrriDynamic::clickURL2, &OrriDynamic::imageURL2, &OrriDynamic::promoCampaign2,
         &OrriDynamic::promoURL2, &OrriDynamic::promoTex2},
        {"three", &OrriDynamic::clickURL3, &OrriDynamic::imageURL3, &OrriDynamic::promoCampaign3,
         &OrriDynamic::promoURL3, &OrriDynamic::promoTex3},
    };
}

std::string textForm(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return std::string();  // objects, arrays, booleans and null have no integer text
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void OrriDynamic::awake() {
    if (!claimInstance("remote configuration")) return;
}

void OrriDynamic::start() {
    // A second component in the scene starts no fetch, so the configuration is not applied twice.
    if (isDuplicate()) return;
    startRoutine(fetch());
}

void OrriDynamic::resetStatics() {
    for (auto& s : slots()) {
        s.clickURL->clear();
        s.imageURL->clear();
        s.campaign->clear();
        // A picture still being loaded is aborted before its handle is dropped.
        if (*s.request) (*s.request)->abort();
        s.request->reset();
        s.texture->reset();
    }
    bUrlLoad = false;
}

// ---------------------------------------------------------------- the fetch

engine::Routine OrriDynamic::fetch() {
    // Until an online configuration has been applied once, the offline values are stored first, so
    // the game has prices and a story order while the request runs or if it fails.
    if (!DynamicConstants::OnlineValuesFetched()) LoadOfflineValues();

    while (!engine::BundleCache::ready()) co_await engine::nextFrame();

    auto& eng = engine::Engine::current();
    if (!eng.device().networkReachable) {
        Log::info("remote configuration: no network; the offline values are stored");
        LoadOfflineValues();
    } else {
        const std::string address = state::GameSettings::current().dynamicDataLink;
        Log::info("remote configuration: requesting " + address);
        auto request = engine::WebRequest::get(address, state::GameSettings::configurationLimits());
        // The routine keeps the request in its own frame across the wait, so the raw pointer in
        // the condition stays valid.
        co_await engine::waitUntil([r = request.get()] { return r->isDone(); });
        json doc;
        bool usable = false;
        if (request->isNetworkError() || request->isHttpError()) {
            Log::error("remote configuration: the request failed: " + request->error());
        } else {
            std::string error;
            doc = engine::JsonReader::parse(request->text(), error);
            if (doc.is_discarded()) {
                Log::error("remote configuration: the answer is not JSON: " + error);
            } else {
                // The order of the tests matters: indexing a JSON array or number by name throws,
                // and indexing an object by a missing name would insert a null.
                usable = doc.is_object() && doc.contains("result") && doc["result"].is_object();
                if (!usable)
                    Log::error(
                        "remote configuration: the answer is not a JSON object with an object \"result\"");
            }
        }
        if (usable) {
            const json& result = doc["result"];
            applyResult(result);
            // Set only after the values are applied; from then on a start no longer begins by
            // loading the offline values.
            DynamicConstants::OnlineValuesFetched.set(true);
            Log::info("remote configuration: applied");
            // Without "more_games" this is a JSON null, which loadPromotions answers by returning
            // at once.
            json moreGames = result.contains("more_games") ? result["more_games"] : json();
            co_await loadPromotions(moreGames);
            // Means that the promotion step is over, not that every picture arrived; a failed
            // picture leaves only a warning.
            bUrlLoad = true;
            Prefs::flush();
        }
    }
    // Comes after the configuration because the gift amounts may have just been changed by it. It
    // also runs after a failed request, using the stored amounts.
    grantFirstTimeGift();
    finished_ = true;
}

// Takes the JSON by value so that the routine owns its copy while it is suspended. The pictures
// load one after another, and a failed one does not stop the next.
engine::Routine OrriDynamic::loadPromotions(json moreGames) {
    if (!moreGames.is_object()) co_return;
    for (auto& s : slots()) {
        if (!moreGames.contains(s.name) || !moreGames[s.name].is_object()) continue;
        const json& slot = moreGames[s.name];
        // Overwrites the target only when the field is a string; otherwise the earlier text stays.
        auto text = [&](const char* field, std::string* out) {
            if (slot.contains(field) && slot[field].is_string()) *out = slot[field].get<std::string>();
        };
        text("click_url", s.clickURL);
        text("image_url", s.imageURL);
        text("campaign", s.campaign);
        // Looks at the document as well as the stored text, because imageURL may still hold an
        // address from an earlier fetch that this document does not repeat.
        if (!slot.contains("image_url") || !slot["image_url"].is_string() || s.imageURL->empty()) continue;
        auto request = engine::WebRequest::getImage(*s.imageURL);
        *s.request = request;
        co_await engine::waitUntil([r = request.get()] { return r->isDone(); });
        if (request->succeeded() && request->texture()) {
            *s.texture = request->texture();
        } else {
            Log::warning("remote configuration: promotion picture " + *s.imageURL +
                         " not loaded: " + request->error());
        }
    }
}

// Applies every value on its own: a missing or malformed one keeps what is stored and does not
// hold back the others. The interstitial timer sits beside "extras" and is applied even when
// "extras" is absent.
void OrriDynamic::applyResult(const json& result) {
    if (result.contains("interstitial_timer")) {
        if (auto v = parseInteger(result["interstitial_timer"]))
            GameConstants::InterstitialTimer.set(*v);
        else
            Log::warning("remote configuration: \"interstitial_timer\" is not an integer; kept");
    }
    if (!result.contains("extras") || !result["extras"].is_object()) return;
    const json& extras = result["extras"];

    if (extras.contains("story_order") && extras["story_order"].is_array()) {
        // Collected in a separate list so the stored order is replaced only when something usable
        // remains. With a limit of 14, [3, "5", 99, "x"] becomes 3, 5.
        std::vector<int> order;
        for (auto& entry : extras["story_order"]) {
            auto v = parseInteger(entry);
            if (!v) {
                Log::warning("remote configuration: a \"story_order\" entry is not an integer; skipped");
                continue;
            }
            if (*v <= GameConstants::totalNumberOfStories) order.push_back(*v);
        }
        if (order.empty()) {
            Log::warning(
                "remote configuration: \"story_order\" holds no usable story; the stored order is kept");
        } else {
            Prefs::setIntArray(storyOrderKey, order);
            GameConstants::isStoryOrderFetched.set(true);
        }
    } else {
        Log::warning("remote configuration: no \"story_order\" list; the stored order is kept");
    }

    for (const auto& field : extrasFields()) {
        if (!extras.contains(field.name)) continue;
        if (auto v = parseInteger(extras[field.name])) {
            field.store(*v);
        } else {
            Log::warning("remote configuration: \"" + field.name + "\" is not an integer; kept");
        }
    }
}

// Accepts a whole number with optional surrounding spaces: " 42 " gives 42 and "+7" gives 7. The
// result is empty for "7.5", "12a", blank text and values beyond the range of int, such as
// 3000000000.
std::optional<int> OrriDynamic::parseInteger(const json& value) {
    std::string text = textForm(value);
    size_t first = 0, last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    if (first == last) return std::nullopt;
    // std::from_chars does not accept a leading plus, so it is skipped by hand.
    if (text[first] == '+') {
        ++first;  // an explicit plus sign is allowed, but not followed by another sign
        if (first == last || text[first] == '-') return std::nullopt;
    }
    int out = 0;
    auto [end, ec] = std::from_chars(text.data() + first, text.data() + last, out);
    // The end check refuses trailing characters: for "12a" the conversion itself succeeds with 12
    // but stops before the "a".
    if (ec != std::errc() || end != text.data() + last) return std::nullopt;
    return out;
}

// Overwrites the stored prices, move gifts and story order with the built-in ones. It leaves
// isStoryOrderFetched alone, which only an order from the server sets.
void OrriDynamic::LoadOfflineValues() {
    for (int story = 1; story <= GameConstants::totalNumberOfStories; ++story) {
        DynamicConstants::setStoryUnlockPrice(story, DynamicConstants::defaultCoinsForUnlockingStory(story));
        DynamicConstants::setStoryMovesGift(story,
                                            DynamicConstants::defaultMovesGivenForUnlockingStory(story));
    }
    Prefs::setIntArray(storyOrderKey, kOfflineStoryOrder);
    DynamicConstants::CoinsRequiredForLeftDress.set(25);
    DynamicConstants::CoinsRequiredForRightDress.set(50);
}

// Runs its body once for as long as the key is kept. Coins and moves are topped up separately and
// only from zero: a player with 120 coins and 0 moves receives just the moves.
void OrriDynamic::grantFirstTimeGift() {
    if (Prefs::getInt(firstTimeCoinsKey, 0) != 0) return;
    Prefs::setInt(firstTimeCoinsKey, 1);
    if (StoreConstants::totalCoins() == 0) {
        int coins = DynamicConstants::CoinsAwardedAtStart();
        StoreConstants::totalCoins.set(coins);
        // The starting coins are entered as earned too, so both counters begin with the same
        // amount.
        StoreConstants::earnedCoins.set(coins);
    }
    if (StoreConstants::totalMoves() == 0)
        StoreConstants::totalMoves.set(DynamicConstants::MovesAwardedAtStart());
    Log::info("remote configuration: first-time gift step done (" +
              std::to_string(StoreConstants::totalCoins()) + " coins, " +
              std::to_string(StoreConstants::totalMoves()) + " moves)");
}

// Publishes finished, so that other code can ask by name whether the routine is done.
void OrriDynamic::describe(engine::TypeBuilder<OrriDynamic>& t) {
    t.name("OrriDynamic").op("finished", &OrriDynamic::finished).resetWith(&resetStatics);
}

static const engine::TypeRegistrar<OrriDynamic> registrar;

}  // namespace launch
