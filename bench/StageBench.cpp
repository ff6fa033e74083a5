/*
 * Measures what a frame of a staged story scene costs in three cases: game logic alone, logic plus
 * a software picture, and a display list built while nothing moves. The scene and its flowchart
 * are written as JSON text in memory and reach the engine through source callbacks that answer to
 * one name each. Paths such as Cast/B tie the two texts together, so renaming an object means
 * changing the scene, the chart and the lookups alike. Each benchmark builds its own chapter, with
 * setup and warm-up frames outside the timed loop, and must check ok() before it uses the scene.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/GameRegistration.h"
#include "app/window/DisplayList.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "flow/Flowchart.h"
#include "state/GameConstants.h"

namespace {

// A staged chapter frame: a full-screen background, four figures of twenty sprites each (a body, a head,
// face and mouth drawings and sixteen smaller pieces standing in for hair, brows and accessories), the
// speech dialog writing a long line for figure B (its mouth moving) while figure D walks to and fro.
std::string figure(const std::string& name, float x) {
    // The body opens the children array without a comma; each piece added later brings its own
    // leading comma, which keeps the JSON valid.
    std::string pieces =
        R"({"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "S2_Nina_Body",
                              "sortingLayerName": "Layer_6", "sortingOrder": 1}]})";
    const char* extras[] = {"Face_Happiness", "Face_Sadness", "Face_Anger", "Face_Surprise"};
    // Lays the pieces in a grid of four columns and four rows, where i / 4 is a whole-number row.
    // For i = 6 the column is 2 and the row 1, giving x = 0.2, y = 1.8, the sprite Face_Anger and
    // sorting order 8. The orders run from 2 to 17, between the body at 1 and the head at 20.
    for (int i = 0; i < 16; ++i)
        pieces += R"(, {"name": "Piece)" + std::to_string(i) + R"(", "position": [)" +
                  std::to_string((i % 4 - 1.5f) * 0.4f) + ", " + std::to_string(1.0f + (i / 4) * 0.8f) +
                  R"(, 0], "scale": [0.3, 0.3, 1], "components": [{"type": "SpriteRenderer", "sprite": ")" +
                  extras[i % 4] + R"(", "sortingLayerName": "Layer_6", "sortingOrder": )" +
                  std::to_string(2 + i) + "}]}";
    // Face and Mouth start without a sprite; the StageFigure component below is given their paths.
    pieces +=
        R"(, {"name": "Head", "position": [0, 4.4, 0], "components": [{"type": "SpriteRenderer", "sprite": "S2_You1_Head", "sortingLayerName": "Layer_6", "sortingOrder": 20}]},
                 {"name": "Face", "position": [0, 4.4, 0], "components": [{"type": "SpriteRenderer", "sortingLayerName": "Layer_6", "sortingOrder": 21}]},
                 {"name": "Mouth", "position": [0, 4.4, 0], "components": [{"type": "SpriteRenderer", "sortingLayerName": "Layer_6", "sortingOrder": 22}]})";
    // The face and mouth paths begin at Cast, so a figure has to sit directly under an object of
    // that name, and its own name must be unique there.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, -1.4, 0], "scale": [0.75, 0.75, 1],
        "components": [{"type": "ProxyCharacter", "nameText": ")" +
           name + R"("},
          {"type": "Animator", "controller": "StageFigure"},
          {"type": "StageFigure", "face": "Cast/)" +
           name + R"(/Face", "mouth": "Cast/)" + name + R"(/Mouth"}],
        "children": [)" +
           pieces + "]}";
}

std::string stageScene() {
    return R"({"objects": [
      {"name": "Stage", "children": [
        {"name": "CommonBgSingle", "components": [{"type": "SpriteRenderer", "sprite": "S2_BG_Cafe"}]},
        {"name": "Left", "position": [-3.9, -1.4, 0]}, {"name": "Right", "position": [3.9, -1.4, 0]}]},
      {"name": "Cast", "children": [)" +
           figure("A", -3.9f) + "," + figure("B", -1.3f) + "," + figure("C", 1.3f) + "," + figure("D", 3.9f) +
           R"(]},
      {"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [1080, 1920]}], "children": [
        {"name": "SayDialog", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -640], "sizeDelta": [1020, 520]},
          {"type": "Image", "color": "#FFFFFFEE"},
          {"type": "SayDialog", "nameText": "Canvas/SayDialog/NameText", "storyText": "Canvas/SayDialog/StoryText",
           "writingSpeed": 12}],
         "children": [
          {"name": "NameText", "components": [{"type": "RectTransform", "anchoredPosition": [-230, 200], "sizeDelta": [500, 70]},
            {"type": "Text", "color": "#2B1E3FFF", "fontSize": 46, "bold": true, "alignment": 0}]},
          {"name": "StoryText", "components": [{"type": "RectTransform", "anchoredPosition": [0, 20], "sizeDelta": [940, 280]},
            {"type": "Text", "color": "#2B1E3FFF", "fontSize": 42, "alignment": 0}]}]}]},
      {"name": "Story", "components": [{"type": "Flowchart", "file": "flowcharts/bench/Stage.json"}]}]})";
}

// The sentence has 55 characters with its closing space, so sixty copies make a line of 3300. The
// move comes first with waitUntilFinished false, so that the speech can start while D is still
// walking.
std::string stageFlowchart() {
    std::string line;
    for (int i = 0; i < 60; ++i) line += "The café hums with the first customers of the morning. ";
    return R"({"version": 1, "blocks": [{"name": "Start", "commands": [
      {"type": "MoveCharacterCommand", "character": "Cast/D", "_toTransform": "Stage/Left", "_duration": 3,
       "loopType": 2, "waitUntilFinished": false, "totalCharactersInScene": 4, "characterPositionInScene": 3},
      {"type": "SayAnimationNew", "character": "Cast/B", "storyText": ")" +
           line + R"(",
       "primaryAnimation": 5, "secondaryAnimation": 11, "totalCharactersInScene": 4, "characterPositionInScene": 1}]}]})";
}

class StagedChapter {
  public:
    StagedChapter() : dir_((std::filesystem::temp_directory_path() / "starling-bench-stage").string()) {
        std::filesystem::remove_all(dir_);
        game::registerGame();
        engine::Resources::setAssetsDir(std::string(STARLING_SOURCE_DIR) + "/assets");
        engine::EngineConfig config;
        config.dataDir = dir_;
        engine_.emplace(config);
        std::string scene = stageScene(), chart = stageFlowchart();
        // The lambda holds its own copy of the text, because the local string is gone once the
        // constructor returns. Other scene names get nullopt.
        engine_->addSceneSource([scene](const std::string& n) -> std::optional<std::string> {
            return n == "Stage" ? std::optional<std::string>(scene) : std::nullopt;
        });
        // This source is registered on the Flowchart class, not on the engine, so its id is kept
        // for the destructor to remove it. It is added before the load because the Story object
        // names this file.
        source_ = flow::Flowchart::addFileSource([chart](const std::string& f) -> std::optional<std::string> {
            return f == "flowcharts/bench/Stage.json" ? std::optional<std::string>(chart) : std::nullopt;
        });
        state::GameConstants::currentStoryNumber.set(2);
        ok_ = engine_->loadSceneNow("Stage");
        if (!ok_) return;
        frame();
        auto* story = engine_->find("Story", true);
        auto* chartComponent = story ? story->getComponent<flow::Flowchart>() : nullptr;
        // A missing object or component leaves ok_ false without a null pointer being followed.
        ok_ = chartComponent && chartComponent->executeBlock("Start");
        for (int i = 0; i < 10; ++i) frame();
    }
    // Also runs after a failed load, when source_ is already set. The engine is reset by hand
    // because members are destroyed only after this body, which would be after its data folder was
    // deleted.
    ~StagedChapter() {
        flow::Flowchart::removeFileSource(source_);
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }
    // The step is fixed at a sixtieth of a second, so game time per frame does not depend on the
    // machine's speed.
    void frame() { engine_->frame({1.0f / 60.0f, false}); }

  private:
    std::string dir_;
    std::optional<engine::Engine> engine_;
    int source_ = 0;
    bool ok_ = false;
};

// Game logic of one frame: figures showing their animators' drawings, the mouth moving, the dialog
// writing, the walk tweening.
void BM_StageLogicFrame(benchmark::State& state) {
    StagedChapter chapter;
    if (!chapter.ok()) return state.SkipWithError("the staged chapter does not start");
    for (auto _ : state) chapter.frame();
}
BENCHMARK(BM_StageLogicFrame)->Unit(benchmark::kMicrosecond);

// A changed frame: logic, the display list and the software picture at 1080 x 1920.
void BM_StageFrameSoftwareChanged(benchmark::State& state) {
    StagedChapter chapter;
    if (!chapter.ok()) return state.SkipWithError("the staged chapter does not start");
    app::OffscreenRenderer renderer;
    std::string error;
    if (!renderer.ready(error)) return state.SkipWithError(error.c_str());
    auto first = app::DisplayList::build(chapter.engine());
    state.counters["items"] = static_cast<double>(first.items().size());
    // One picture is drawn before timing starts, which keeps the renderer's first-draw work out of
    // the figures.
    renderer.draw(first);
    for (auto _ : state) {
        chapter.frame();
        // Draws without comparing hashes, so each iteration pays for a full picture.
        renderer.draw(app::DisplayList::build(chapter.engine()));
        // Makes the compiler treat memory as observed, so writes to it cannot be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StageFrameSoftwareChanged)->Unit(benchmark::kMillisecond);

// Nothing changed since the last frame: the list is built and its hash compared, no pixels drawn.
void BM_StageFrameUnchanged(benchmark::State& state) {
    StagedChapter chapter;
    if (!chapter.ok()) return state.SkipWithError("the staged chapter does not start");
    // The loop below never advances the chapter, so this one hash serves as the reference for each
    // pass.
    uint64_t last = app::DisplayList::build(chapter.engine()).hash();
    for (auto _ : state) {
        uint64_t now = app::DisplayList::build(chapter.engine()).hash();
        // Keeps the comparison from being optimized away, since its result is not otherwise used.
        benchmark::DoNotOptimize(now == last);
    }
}
BENCHMARK(BM_StageFrameUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
