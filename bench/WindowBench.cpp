/*
 * Measures two costs of showing a list screen: drawing it in software, and finding out that
 * nothing changed. Both benchmarks load the same generated JSON scene through a ListScreen, which
 * owns the engine and its data folder, and turn it into a DisplayList. The first hands that list
 * to the renderer, the second only hashes it. Loading happens before the timing loops.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/GameRegistration.h"
#include "app/window/DisplayList.h"
#include "app/window/OffscreenRenderer.h"
#include "engine/Engine.h"

namespace {

// A list screen of 62 UI elements: background, header, and twelve rows of a panel, a title, a subtitle
// and a button with its label.
std::string listScene() {
    std::string rows;
    for (int i = 0; i < 12; ++i) {
        // Rows are 130 apart and 120 high, which leaves gaps of 10: row 0 sits at 700, row 11 at
        // 700 - 1430 = -730.
        std::string y = std::to_string(700 - i * 130);
        if (!rows.empty()) rows += ",";
        rows += R"({"name": "Row)" + std::to_string(i) + R"(", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, )" +
                y + R"(], "sizeDelta": [1000, 120]},
            {"type": "Image", "color": "#FFFFFF30"}], "children": [
          {"name": "Title", "components": [
            {"type": "RectTransform", "anchoredPosition": [-180, 20], "sizeDelta": [600, 60]},
            {"type": "Text", "text": "Story )" +
                std::to_string(i + 1) + R"(: The Starling's Secret", "fontSize": 40,
             "color": "#FFFFFF", "alignment": 0}]},
          {"name": "Subtitle", "components": [
            {"type": "RectTransform", "anchoredPosition": [-180, -30], "sizeDelta": [600, 40]},
            {"type": "Text", "text": "Chapter 3 of 24 · Романтика", "fontSize": 28, "color": "#C0C0C0", "alignment": 0}]},
          {"name": "Play", "components": [
            {"type": "RectTransform", "anchoredPosition": [360, 0], "sizeDelta": [220, 90]},
            {"type": "Image", "color": "#E03020"}, {"type": "Button"}], "children": [
            {"name": "Label", "components": [{"type": "Text", "text": "Play", "fontSize": 40, "color": "#FFFFFF"}]}]}]})";
    }
    // The header entry ends with a comma and the rows follow it directly, so the text is valid
    // JSON only while there is at least one row.
    return R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Background", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#203040"}]},
      {"name": "Header", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 860], "sizeDelta": [1000, 120]},
        {"type": "Text", "text": "Starling Diaries", "fontSize": 72, "color": "#FFD700", "bold": true}]},
      )" + rows +
           "]}]}";
}

// Holds a running engine with the list scene loaded. Check ok() before using engine(): a failed
// load is recorded, not thrown.
class ListScreen {
  public:
    ListScreen() : dir_((std::filesystem::temp_directory_path() / "starling-bench-window").string()) {
        std::filesystem::remove_all(dir_);
        game::registerGame();
        engine::EngineConfig config;
        config.dataDir = dir_;
        // The engine is built here rather than in the initialiser list because its configuration
        // needs the folder path first.
        engine_.emplace(config);
        std::string scene = listScene();
        // The lambda keeps its own copy of the scene text, since the local one ends with the
        // constructor. Names other than "List" get no scene from this source.
        engine_->addSceneSource([scene](const std::string& n) -> std::optional<std::string> {
            return n == "List" ? std::optional<std::string>(scene) : std::nullopt;
        });
        ok_ = engine_->loadSceneNow("List");
    }
    ~ListScreen() {
        // The engine goes first, so that it no longer uses the data folder when that is removed.
        engine_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    engine::Engine& engine() { return *engine_; }

  private:
    std::string dir_;
    std::optional<engine::Engine> engine_;
    bool ok_ = false;
};

// One frame drawn in software at the reference size (textures of the texts kept from frame to frame, as
// in the window).
void BM_DrawListScreenSoftware(benchmark::State& state) {
    ListScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the list scene does not load");
        return;
    }
    app::OffscreenRenderer renderer;
    std::string error;
    if (!renderer.ready(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto list = app::DisplayList::build(screen.engine());
    state.counters["elements"] = static_cast<double>(list.items().size());
    // One draw before the loop makes the text textures, so the timed passes do not pay for their
    // first creation.
    renderer.draw(list);
    for (auto _ : state) {
        // The list is built again in each pass, so the time covers walking the scene as well as
        // drawing it.
        renderer.draw(app::DisplayList::build(screen.engine()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawListScreenSoftware)->Unit(benchmark::kMillisecond);

// The cost of a frame with nothing to redraw: the scene graph walked and hashed, no pixels touched.
void BM_UnchangedFrameCheck(benchmark::State& state) {
    ListScreen screen;
    if (!screen.ok()) {
        state.SkipWithError("the list scene does not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(app::DisplayList::build(screen.engine()).hash());
}
BENCHMARK(BM_UnchangedFrameCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
