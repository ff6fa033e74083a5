#pragma once
#include <cstddef>
#include <string>

namespace app {

// Hands the links the game opened (engine::UrlOpener) to the desktop's opener, one argument per link and
// never through a shell. Only http and https links leave the game; others are logged and kept.
class SystemBrowser {
  public:
    // Opens every link recorded since the last call.
    void openNewLinks();
    static bool isAllowed(const std::string& url);

  private:
    size_t seen_ = 0;
};

}  // namespace app
