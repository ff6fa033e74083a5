#pragma once

namespace engine {

// Frame timing of the running engine. The frame loop is the only writer; values are those of the
// current frame.
class Time {
  public:
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static float time() { return static_cast<float>(state().time); }
    static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
    static double timeSinceStart() { return state().unscaledTime; }
    static float timeScale() { return state().timeScale; }
    static void setTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    static long frameCount() { return state().frameCount; }

    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        double time = 0;
        double unscaledTime = 0;
        float timeScale = 1;
        long frameCount = 0;
    };
    static State& state();
    static void reset() { state() = State{}; }
};

}  // namespace engine
