#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include "engine/Clock.h"
#include "engine/Random.h"

namespace engine {

// What the game may ask of the device and its environment. Everything is injected: the app fills it from
// the real machine, tests and the scenario runner set it by hand.
struct DeviceInfo {
    std::string systemLanguage = "English";  // English name of the system language ("French", "Japanese")
    std::string deviceModel = "Desktop";
    std::string appVersion = "3.8.0";
    int screenWidth = 1080;
    int screenHeight = 1920;
    float dpi = 420;
    bool networkReachable = true;
    // Free space of the persistent data folder in MB; a query so that the app can ask the file system.
    std::function<long long()> freeDiskMB = [] { return 100000LL; };

    // A phone when the screen diagonal is at most 6.5 inches.
    bool isPhone() const;
};

}  // namespace engine
