#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens URLs in the system (browser, store page, share links). Every request is recorded; the presenter
// hands it to the system opener as a single argument.
class UrlOpener {
  public:
    static void open(const std::string& url);
    // An http or https address without control characters: the only links that may leave the game.
    static bool isWebLink(const std::string& url);
    static const std::vector<std::string>& history();
    static void reset();
};

}  // namespace engine
