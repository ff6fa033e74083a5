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
const std::vector<std::string>& UrlOpener::history() { return urls(); }
void UrlOpener::reset() { urls().clear(); }

}  // namespace engine
