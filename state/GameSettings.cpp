/*
 * Keeps one process-wide set of text settings that starts as a copy of the built-in defaults and
 * can be changed by name, from JSON text, from a file, or by moving its URLs to another server. A
 * table from setting name to struct member serves the by-name changes and the server move, so they
 * share one list of names. loadFile only reads the text and hands it to applyJson.
 */
#include "state/GameSettings.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace state {
namespace {
using Member = std::string GameSettings::Values::*;

// A setting missing from this table is unknown to applyJson and set, and rebaseServers skips it,
// so a new field of Values needs an entry here too.
const std::map<std::string, Member>& members() {
    static const std::map<std::string, Member> m = {
        {"dynamicDataLink", &GameSettings::Values::dynamicDataLink},
        {"bannerPhoneUnitID", &GameSettings::Values::bannerPhoneUnitID},
        {"bannerTabletUnitID", &GameSettings::Values::bannerTabletUnitID},
        {"interstitialPhoneUnitID", &GameSettings::Values::interstitialPhoneUnitID},
        {"interstitialTabletUnitID", &GameSettings::Values::interstitialTabletUnitID},
        {"REWARDED_VIDEO_APPLICATION_KEY", &GameSettings::Values::REWARDED_VIDEO_APPLICATION_KEY},
        {"IAP_COINPACK_1", &GameSettings::Values::IAP_COINPACK_1},
        {"IAP_COINPACK_2", &GameSettings::Values::IAP_COINPACK_2},
        {"IAP_COINPACK_3", &GameSettings::Values::IAP_COINPACK_3},
        {"IAP_MOVEPACK_1", &GameSettings::Values::IAP_MOVEPACK_1},
        {"IAP_MOVEPACK_2", &GameSettings::Values::IAP_MOVEPACK_2},
        {"IAP_MOVEPACK_3", &GameSettings::Values::IAP_MOVEPACK_3},
        {"billingPublicKey", &GameSettings::Values::billingPublicKey},
    };
    return m;
}
}  // namespace

// Initialised by position, so the order must follow the fields of Values. As the entries are all
// strings, two swapped lines would compile and silently exchange settings.
const GameSettings::Values& GameSettings::defaults() {
    static const Values v = {
        "http://127.0.0.1:8080/games/init?game_id=starling_diaries_android_2_9",
        "4f1c8a2e9b7d4063a5e2c1f08d3b6a97",
        "b2e7d94a1c0f4e8896a3d5c7f2e1b048",
        "7a3e5c1d9f2b48e0b6c4a8d2e0f71935",
        "e9d1b3f5a7c24e6098b0d2f4a6c8e137",
        "5c8e2a1f",
        "com.orri.starlingdiaries.coinpack_1",
        "com.orri.starlingdiaries.coinpack_2",
        "com.orri.starlingdiaries.coinpack_3",
        "com.orri.starlingdiaries.movepack_1",
        "com.orri.starlingdiaries.movepack_2",
        "com.orri.starlingdiaries.movepack_3",
        // The game's public key for the billing service (base64 of an RSA public key; not a secret).
        "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAqrAQ8ECmfJ+uC/"
        "mrvgslGt5cpQdpwWMudx1o0UR0we69J25Q0kcmpyH0X2Cyt+oI+CaR0PpwlAGRJQlnMb2J553ymdoWN45wvGtLkliR40AVu/"
        "jtF4JNH3eZAwb/IgCSHC/Wr2ovjHQC93XSJEXZCjAkJYv2Be67sQB2IjGXNkAjiXho/"
        "JKvVW+nrl8IbVXwwoCXnwMzxoO5PhTQIWFODjk/i707F52iH60y/W39JiT82EvyqjOTMuU8bqM3ayfZE0XOJE+gNPVd4P/"
        "YFD5jnn0wTlWab2HEqT0J9AFuXeN05bBMDv5Mwg2v4Vg9FO4IvD6eDvRgAWXGNDw0qNx0aQIDAQAB",
    };
    return v;
}

// The copy is made on the first call; later calls return the same object, so changes last until
// restoreDefaults or the end of the process.
GameSettings::Values& GameSettings::current() {
    static Values v = defaults();
    return v;
}

// Assigns into the existing object, so references and pointers to its fields remain valid and show
// the defaults.
void GameSettings::restoreDefaults() { current() = defaults(); }

// Entries are applied one by one on top of the current values, without rollback. With a valid
// IAP_COINPACK_1 and a number for IAP_COINPACK_2, the first is set, the second keeps its value and
// the result is false. An unknown name is only logged and does not make the result false.
bool GameSettings::applyJson(const std::string& jsonText) {
    std::string parseError;
    nlohmann::json doc = engine::JsonReader::parse(jsonText, parseError);
    // Valid JSON of another kind, such as an array, is refused too; parseError may then be empty,
    // hence the test in the message.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::error("settings: the settings text is not a JSON object" +
                           (parseError.empty() ? std::string() : " (" + parseError + ")") +
                           "; built-in settings kept");
        return false;
    }
    bool ok = true;
    for (auto& [name, value] : doc.items()) {
        auto it = members().find(name);
        if (it == members().end()) {
            engine::Log::warning("settings: unknown setting \"" + name + "\" ignored");
            continue;
        }
        if (!value.is_string()) {
            engine::Log::error("settings: \"" + name + "\" must be a string; value kept");
            ok = false;
            continue;
        }
        current().*(it->second) = value.get<std::string>();
    }
    return ok;
}

// Stricter than applyJson about names: an unknown one returns false here.
bool GameSettings::set(const std::string& name, const std::string& value) {
    auto it = members().find(name);
    if (it == members().end()) {
        engine::Log::warning("settings: unknown setting \"" + name + "\" ignored");
        return false;
    }
    current().*(it->second) = value;
    return true;
}

// Swaps scheme, host and port of URL settings and keeps path and query. Trailing slashes of base
// are dropped because the kept path brings its own.
void GameSettings::rebaseServers(const std::string& base) {
    std::string origin = base;
    while (!origin.empty() && origin.back() == '/') origin.pop_back();
    for (auto& [name, member] : members()) {
        std::string& value = current().*member;
        size_t scheme = value.find("://");
        // Identifiers and keys have no "://" and are left alone; the prefix test accepts both http
        // and https.
        if (scheme == std::string::npos || value.rfind("http", 0) != 0) continue;
        // Skips the three characters of "://" so that its slashes are not taken for the path. With
        // "http", scheme is 4 and the search starts at 7, the first character of the host. Without
        // a path the value becomes the origin alone.
        size_t path = value.find('/', scheme + 3);
        value = origin + (path == std::string::npos ? "" : value.substr(path));
    }
}

// False means either an unreadable file, with nothing changed, or a false from applyJson, where
// some entries may already be applied.
bool GameSettings::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::error("settings: cannot read " + path + "; built-in settings kept");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return applyJson(text.str());
}

engine::RequestLimits GameSettings::configurationLimits() {
    engine::RequestLimits limits;
    // 1024 * 1024 is 1,048,576 bytes; the timeout below is 10 seconds.
    limits.maxBytes = 1024 * 1024;
    limits.timeoutMs = 10000;
    return limits;
}

}  // namespace state
