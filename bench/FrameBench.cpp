/*
 * Measures the cost of one engine frame over a fixed object tree in which few components do any
 * work, so the time is mostly the engine's own walk and dispatch.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"

namespace {

class Ticker : public engine::Component {
  public:
    int ticks = 0;
    void update() override { ++ticks; }
};
class Idle : public engine::Component {};

// One frame of 2,000 objects of which 200 have an update hook.
void BM_FrameLoop(benchmark::State& state) {
    auto dir = (std::filesystem::temp_directory_path() / "starling-bench-frame").string();
    std::filesystem::remove_all(dir);
    {
        engine::EngineConfig config;
        config.dataDir = dir;
        engine::Engine eng(config);
        engine::Scene* scene = nullptr;
        (void)scene;
        engine::GameObject* root = eng.createObject("Root");
        // 100 groups of 19 items plus the groups make 2,000 objects under the root; the first two
        // items of each group tick, giving 200.
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* group = eng.createObject("Group" + std::to_string(i), root);
            for (int j = 0; j < 19; ++j) {
                engine::GameObject* o = eng.createObject("Item" + std::to_string(j), group);
                if (j < 2)
                    o->addComponent<Ticker>();
                else
                    o->addComponent<Idle>();
            }
        }
        // One untimed frame keeps first-frame work out of the measurement.
        eng.frame({1.0f / 60.0f, false});
        for (auto _ : state) eng.frame({1.0f / 60.0f, false});
    }
    // The block above has ended the engine before its data folder is deleted.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameLoop);

}  // namespace
