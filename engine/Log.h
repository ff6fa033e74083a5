#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The game's debug log. Lines are kept in memory (tests and the scenario runner read them) and echoed to
// stderr when echo is on. No behaviour depends on the log.
class Log {
  public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);

    static const std::vector<Line>& lines();
    static bool contains(const std::string& fragment);
    static void clear();
    static void setEcho(bool echoInfo, bool echoErrors);

  private:
    static void add(Level level, const std::string& text);
};

}  // namespace engine
