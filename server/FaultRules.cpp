/*
 * Looks up the fault configured for one request path. Every call to lookup() reads and parses
 * faults.json afresh, so edits apply from the next call and no state is kept between calls. It
 * picks one rule, and parseFault() turns that rule into a Fault. Whenever no usable rule results,
 * the caller gets a default Fault with mode None.
 */
#include "server/FaultRules.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace server {
using nlohmann::json;

namespace {

// Fills fault from one rule, or returns false with the reason in warning. The mode is set before
// its options are checked, so after a failure fault may be half filled and must be discarded, as
// lookup() does.
bool parseFault(const json& j, Fault& fault, std::string& warning) {
    if (!j.is_object() || !j.contains("mode") || !j["mode"].is_string()) {
        warning = "fault without a \"mode\" string";
        return false;
    }
    std::string mode = j["mode"].get<std::string>();
    // An absent key counts as success and leaves out at its default, so a trickle rule without
    // bytesPerSecond keeps 1024.
    auto number = [&](const char* key, long& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number_integer() || j[key].get<long>() < 0) {
            warning = std::string("fault field \"") + key + "\" must be a non-negative integer";
            return false;
        }
        out = j[key].get<long>();
        return true;
    };
    if (mode == "500") {
        fault.mode = Fault::Mode::Status500;
    } else if (mode == "404") {
        fault.mode = Fault::Mode::Status404;
    } else if (mode == "malformed") {
        fault.mode = Fault::Mode::Malformed;
    } else if (mode == "trickle") {
        fault.mode = Fault::Mode::Trickle;
        if (!number("bytesPerSecond", fault.bytesPerSecond)) return false;
        // Zero passes the non-negative check above, so it is raised here to keep the rate
        // positive.
        if (fault.bytesPerSecond < 1) fault.bytesPerSecond = 1;
    } else if (mode == "stall") {
        fault.mode = Fault::Mode::Stall;
        if (!number("afterBytes", fault.afterBytes)) return false;
    } else if (mode == "noanswer") {
        fault.mode = Fault::Mode::NoAnswer;
    } else if (mode == "nolength") {
        fault.mode = Fault::Mode::NoLength;
    } else if (mode == "damagedzip") {
        fault.mode = Fault::Mode::DamagedZip;
    } else if (mode == "redirect") {
        fault.mode = Fault::Mode::Redirect;
        if (!j.contains("location") || !j["location"].is_string()) {
            warning = "redirect fault without a \"location\"";
            return false;
        }
        fault.location = j["location"].get<std::string>();
        // A long because number() writes to one; the range check comes before the narrowing to
        // int. Without a status key it stays 302.
        long status = 302;
        if (!number("status", status)) return false;
        if (status < 300 || status > 399) {
            warning = "redirect status must be 3xx";
            return false;
        }
        fault.status = static_cast<int>(status);
    } else {
        warning = "unknown fault mode \"" + mode + "\"";
        return false;
    }
    // Read for every mode, and a value of the wrong type rejects the whole fault.
    if (j.contains("nolength")) {
        if (!j["nolength"].is_boolean()) {
            warning = "fault field \"nolength\" must be true or false";
            return false;
        }
        fault.noLength = j["nolength"].get<bool>();
    }
    return true;
}

}  // namespace

Fault FaultRules::lookup(const std::string& root, const std::string& path, std::string& warning) {
    Fault none;
    std::ifstream in(root + "/faults.json", std::ios::binary);
    if (!in) return none;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON, including an empty file, comes back as a discarded
    // value to test for.
    json rules = json::parse(text.str(), nullptr, false);
    if (rules.is_discarded() || !rules.is_object()) {
        warning = "faults.json is not a JSON object; no faults apply";
        return none;
    }
    const json* chosen = nullptr;
    if (rules.contains(path)) {
        chosen = &rules[path];
    } else {
        size_t best = 0;
        for (auto& [key, value] : rules.items()) {
            if (key.empty() || key.back() != '*') continue;
            std::string prefix = key.substr(0, key.size() - 1);
            if (path.compare(0, prefix.size(), prefix) == 0 && (!chosen || prefix.size() > best)) {
                chosen = &value;
                best = prefix.size();
            }
        }
    }
    if (!chosen) return none;
    Fault fault;
    if (!parseFault(*chosen, fault, warning)) {
        warning = "faults.json entry for " + path + ": " + warning + "; ignored";
        return none;
    }
    return fault;
}

}  // namespace server
