#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace content {

// Addresses of the two content endpoints: the content server holding the story bundles and the
// background pack server. Each is a scheme, host and port ("http://127.0.0.1:8080"), without a path.
class ContentSettings {
  public:
    static void describe(engine::TypeBuilder<ContentSettings>& t);
    static const std::string& contentServer();
    static void setContentServer(const std::string& value);
    static const std::string& backgroundPackServer();
    static void setBackgroundPackServer(const std::string& value);

    // The most a story's background pack may take, downloaded or unpacked: "backgroundPackBytes" + n, else
    // "backgroundPackBytes", else 32 MiB. A pack over it is refused before anything is written.
    static uint64_t packExpectedBytes(int story);
    static void setPackExpectedBytes(int story, uint64_t bytes);

    // Points both servers at base (a trailing '/' is dropped).
    static void rebaseServers(const std::string& base);
    static void restoreDefaults();
    // Whether name is one of these settings ("contentServer", "backgroundPackServer",
    // "backgroundPackBytes...").
    static bool isSetting(const std::string& name);
    // Applies the settings of a run: the built-in addresses, then "contentServer" and "backgroundPackServer"
    // from settings when present, then the server base when it is not empty; and the packs' sizes.
    static void apply(const std::map<std::string, std::string>& settings, const std::string& serverBase);
};

}  // namespace content
