#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace testing_support {

// A fresh data folder under the system temp directory, removed when the object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A running engine on a fresh data folder with the shipped assets and every type of the linked libraries
// registered. Each test that needs the engine makes one; statics of the game start from their initial values.
class TestEngine {
  public:
    // Run once an engine has opened and again once it has closed: a layer above the engine puts its
    // process-wide services back to their defaults (the platform's SDKs). Installed by the test support of
    // that layer when the program starts.
    static void addResetHook(void (*reset)());

    explicit TestEngine(const std::string& dataDir = "");
    ~TestEngine();
    engine::Engine& engine() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    const std::string& dataDir() const { return dataDir_; }
    // Runs n frames of 1/60 s.
    void frames(int n, float dt = 1.0f / 60.0f);
    // Closes the engine and opens a new one on the same data folder, as a restart of the game does.
    void restart();

    static std::string assetsDir();
    static std::string sourceDir();

  private:
    void open();
    std::unique_ptr<TempDir> temp_;
    std::string dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
