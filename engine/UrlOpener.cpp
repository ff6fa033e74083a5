/*
 * Logs each requested URL and appends it to one process-wide list, which history returns by
 * reference and reset empties.
 */
#include "engine/UrlOpener.h"

#include "engine/Log.h"

namespace engine {
namespace {
std::vector<std::string>& urls() {
    static std::vector<std::string> u;
    return u;
}
}  // namespace

void UrlOpener::open(const std::string& url) {
    Log::info("open url: " + url);
    urls().push_back(url);
}
bool UrlOpener::isWebLink(const std::string& url) {
    // rfind with position 0 can match only at the start, so this is a case-sensitive prefix test.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

const std::vector<std::string>& UrlOpener::history() { return urls(); }
void UrlOpener::reset() { urls().clear(); }

}  // namespace engine
