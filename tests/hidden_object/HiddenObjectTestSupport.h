/*
 * Builds a playable hidden-object screen for tests and offers short calls to drive and read it.
 * The constructor edits the shipped scene's JSON and hands it to the engine as a scene source;
 * open() loads it for a level, and play() goes on to a running round. Taps go through the engine's
 * dispatch, time passes through frames() and seconds(), and state is read from the scene or the
 * static current level and display. Calls that use the level, such as tapListed(), need an open()
 * that succeeded.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TouchCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hidden_object/GameTimer.h"
#include "hidden_object/HOGameplayScript.h"
#include "hidden_object/HOUIScript.h"
#include "hidden_object/HiddenObject.h"
#include "localization/TextLocalization.h"
#include "platform/LocalAnalyticsSdk.h"
#include "state/GameConstants.h"
#include "tests/services/AnalyticsTestSupport.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// The shipped hidden-object screen (its interface, camera, timer and effects) with a small picture of our
// own in place of the generated one: every level k has `objects` objects named after entries of the
// localization table, laid out on a grid with 1 x 1 unit colliders, and its key object is the one at index
// keyIndex(k). An "EndScene" stand-in can be loaded.
class HiddenObjectHarness {
  public:
    static inline const std::string scene = "HiddenObjectScene";
    static inline const std::string ui = "Canvas/Parent/";
    static inline const std::vector<std::string> names = {
        "Umbrella", "Key",  "Clock",  "Book",   "Glasses", "Camera", "Headphones", "Lipstick",
        "Mirror",   "Rose", "Candle", "Guitar", "Hat",     "Shoe",   "Necklace",   "Ring"};

    // The log is cleared first, so that checks on it do not find lines of an earlier harness. The
    // edited scene is captured by value, so it outlives the constructor's locals and serves later
    // loads too.
    explicit HiddenObjectHarness(int objects = 12) : objects_(objects) {
        engine::Log::clear();
        sdk_ = readyAnalytics(game_);
        localization::TextLocalization::Init();
        localization::TextLocalization::SelectLanguage("English");
        std::string text = readFile(TestEngine::assetsDir() + "/scenes/" + scene + ".json");
        nlohmann::json doc = nlohmann::json::parse(text);
        replacePicture(doc);
        std::string built = doc.dump();
        engine().addSceneSource([built](const std::string& n) -> std::optional<std::string> {
            if (n == scene) return built;
            if (n == "EndScene") return std::string(R"({"objects": [{"name": "EndRoot"}]})");
            return std::nullopt;
        });
    }

    // Picks one of the first seven objects and wraps where there are fewer: level 4 gives 20 % 7 =
    // 6, which stays 6 with 12 objects and becomes 0 with 6. The object count must not be 0.
    int keyIndex(int level) const { return (level * 5) % 7 % objects_; }
    static std::string objectName(int i) { return names[static_cast<size_t>(i) % names.size()]; }

    TestEngine& game() { return game_; }
    engine::Engine& engine() { return game_.engine(); }
    platform::LocalAnalyticsSdk& analytics() { return *sdk_; }
    void frames(int n) { game_.frames(n); }
    // Rounds up to whole frames: 1.02 gives 62 frames, about 1.033 seconds. Summing floats can
    // shift the count by a frame, so exact clock checks need a tolerance.
    void seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) game_.frames(1);
    }

    // Opens the screen for a level and lets it start.
    bool open(int level) {
        // Stored before the load, because the scene carries all 24 levels and this number tells
        // which one to play.
        state::GameConstants::currentHiddenObjectLevelNumber.set(level);
        // On a failed load the logged errors become test failures, so the cause shows beside the
        // failed assertion.
        if (!engine().loadSceneNow(scene)) {
            for (const auto& line : engine::Log::lines())
                if (line.level == engine::Log::Level::Error) ADD_FAILURE() << line.text;
            return false;
        }
        frames(2);
        return level_() != nullptr;
    }
    // Opens a level and plays past the tutorial and the briefing.
    bool play(int level) {
        if (!open(level)) return false;
        if (active(ui + "Tutorial"))
            for (int page = 0; page < 5; ++page)
                tap(ui + "Tutorial/Page" + std::to_string(page) + "/NextButton");
        if (!tap(ui + "PlayPopup/Window/PlayButton")) return false;
        frames(1);
        return level_()->CurState == hidden_object::HOGameplayScript::GameState::Playing;
    }

    hidden_object::HOGameplayScript* level_() { return hidden_object::HOGameplayScript::CurrentLevel; }
    hidden_object::HOUIScript* display() { return hidden_object::HOUIScript::houScript; }
    hidden_object::GameTimer* timer() { return level_() ? level_()->timer : nullptr; }
    engine::TouchCamera* camera() { return engine().findComponent<engine::TouchCamera>(true); }

    engine::GameObject* find(const std::string& path) { return engine().find(path, true); }
    bool active(const std::string& path) {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        auto* o = find(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        // A failed comparison then names the path where no text was found.
        return t ? t->text : "<no text at " + path + ">";
    }
    // Clicks a button as a tap does; false when it is not there or cannot be clicked.
    bool tap(const std::string& path) {
        auto* o = find(path);
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        if (!b || !o->activeInHierarchy()) return false;
        bool ok = false;
        // ok is read right after dispatch() returns, so the click has to run within that call.
        engine().dispatch([&] { ok = b->click(); });
        return ok;
    }
    void call(const std::function<void()>& fn) { engine().dispatch(fn); }

    // The names in the three list slots.
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (int s = 0; s < 3; ++s)
            out.push_back(textOf(ui + "BottomPanel/Slot" + std::to_string(s) + "/Name"));
        return out;
    }
    bool struck(int slot) { return active(ui + "BottomPanel/Slot" + std::to_string(slot) + "/Strike"); }

    // A tap on the world at a world point, as the presenters deliver it.
    void tapWorld(engine::Vec2 world) {
        auto* cam = engine::Camera::main(engine());
        // Uses the camera as it stands now; a canvas point kept from before a camera move would
        // hit another place.
        engine::Vec2 p = cam->worldToCanvas(world);
        call([&] { engine::TouchCamera::tap(engine(), p); });
    }
    // Taps the listed object of a slot where it lies.
    void tapListed(int slot) {
        // The slot leads to an object index, so after a refill the same slot taps the new object.
        auto* o = level_()->hiddenObject(level_()->activeHiddenObjects[static_cast<size_t>(slot)]);
        engine::Vec3 p = o->position();
        tapWorld({p.x, p.y});
    }
    // A point of the picture with no object.
    static engine::Vec2 emptyPoint() { return {9.5f, -15}; }

    std::vector<std::string> records() { return describeRecords(*sdk_); }
    bool hasRecord(const std::string& prefix) {
        // Only a match at the start of a record counts, so a prefix ending in "(" pins the whole
        // event name.
        for (const auto& r : records())
            if (r.rfind(prefix, 0) == 0) return true;
        return false;
    }

  private:
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream os;
        os << in.rdbuf();
        return os.str();
    }
    void replacePicture(nlohmann::json& doc) {
        nlohmann::json picture = {{"name", "Picture"}, {"children", nlohmann::json::array()}};
        nlohmann::json mainObject = nlohmann::json::array(), pictures = nlohmann::json::array();
        for (int k = 1; k <= 24; ++k) {
            std::string root = "Level" + std::to_string(k);
            nlohmann::json level = {{"name", root}, {"active", false}, {"children", nlohmann::json::array()}};
            for (int i = 0; i < objects_; ++i) {
                // Six objects to a row, 3 units apart, with rows 4 units apart: object 7 lies at x
                // = -8 + 3 = -5 and y = 10 - 4 = 6. The 1 x 1 colliders cannot overlap, so a tap
                // hits one object at most.
                float x = -8.0f + static_cast<float>(i % 6) * 3, y = 10.0f - static_cast<float>(i / 6) * 4;
                level["children"].push_back({{"name", objectName(i)},
                                             {"tag", "HiddenObject"},
                                             {"position", {x, y, 0}},
                                             {"components",
                                              {{{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                                               {{"type", "HiddenObject"},
                                                {"hintOffset", {0.5, 0.25, 0}},
                                                {"mirrorHint", i % 2 == 1}}}}});
            }
            picture["children"].push_back(level);
            pictures.push_back("Picture/" + root);
            mainObject.push_back("Picture/" + root + "/" + objectName(keyIndex(k)));
        }
        // Both edits belong together, as the script's paths name objects of the new picture. A
        // missing key read with [] becomes null here, so an object without a name simply matches
        // neither case.
        for (auto& o : doc["objects"]) {
            if (o["name"] == "Picture") o = picture;
            if (o["name"] == "Canvas")
                for (auto& c : o["components"])
                    if (c["type"] == "HOGameplayScript") {
                        c["mainObject"] = mainObject;
                        c["levelPictures"] = pictures;
                    }
        }
    }

    int objects_;
    TestEngine game_;
    platform::LocalAnalyticsSdk* sdk_ = nullptr;
};

}  // namespace testing_support
