#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON that comes from outside the program (server answers, content files, saved data) within
// bounds: nesting deeper than maxDepth is refused before anything is built, so a hostile document can
// neither exhaust the stack of a recursive reader later nor make the parser build a huge tree of empty
// arrays. On failure the result is discarded (is_discarded()) and error says why and where.
class JsonReader {
  public:
    static constexpr int kDefaultMaxDepth = 200;

    static nlohmann::json parse(std::string_view text, std::string& error, int maxDepth = kDefaultMaxDepth);
    // The deepest nesting of arrays and objects in text (strings skipped), or -1 when it passes limit,
    // counting stops there.
    static int depth(std::string_view text, int limit);
};

}  // namespace engine
