/*
 * Writes ordered JSON as text in a fixed layout, keeping keys in the order they were inserted, so
 * equal values give equal bytes and generated files can be compared with those on disk. Everything
 * rests on `compact`, which recurses through objects and arrays and leaves the leaves to `scalar`.
 * `pretty` asks `compact` for the one-line form first and breaks a value only when that is too
 * long, while `flowchart` uses a layout of its own that ignores width.
 */
#include "app/tools/stories/JsonFormat.h"

#include <cmath>
#include <cstdio>

namespace stories {
namespace {

using Json = nlohmann::ordered_json;

std::string scalar(const Json& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number stored as a float is written without a fraction: 2.0 becomes 2, while 1.5
        // goes to `dump`. Below 1e15 the cast to `long long` is exact and in range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
        return v.dump();
    }
    return v.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void pretty(const Json& v, size_t indent, size_t width, std::string& out) {
    const std::string one = JsonFormat::compact(v);
    // Scalars and empty containers have nothing to break, so they stay on one line at any length.
    // The measure is the indent plus the value's own bytes, without the key before it: at indent 2
    // and width 110, a 108-byte array stays whole and a 109-byte one is broken.
    if ((!v.is_object() && !v.is_array()) || v.empty() || indent + one.size() <= width) {
        out += one;
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (v.is_object()) out += Json(it.key()).dump() + ": ";
        pretty(*it, indent + 2, width, out);
    }
    out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

std::string JsonFormat::compact(const Json& v) {
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Json(it.key()).dump() + ": " + compact(*it);
        }
        return out + "}";
    }
    if (v.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + compact(v[i]);
        return out + "]";
    }
    return scalar(v);
}

std::string JsonFormat::flowchart(const Json& f) {
    std::string out = "{\n";
    bool first = true;
    for (auto it = f.begin(); it != f.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += "  " + Json(it.key()).dump() + ": ";
        // An empty list skips this branch and the next, and comes out as a plain [] through
        // `compact`.
        if (it.key() == "variables" && it->is_array() && !it->empty()) {
            out += "[\n";
            for (size_t i = 0; i < it->size(); ++i)
                out += (i ? ",\n" : "") + std::string("    ") + compact((*it)[i]);
            out += "\n  ]";
        } else if (it.key() == "blocks" && it->is_array() && !it->empty()) {
            out += "[\n";
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& b = (*it)[i];
                out += i ? ",\n" : "";
                out += "    {";
                bool firstKey = true;
                for (auto k = b.begin(); k != b.end(); ++k) {
                    // Commands are held back and written after the block's other keys, wherever
                    // they stood in the object, because they alone are spread over lines.
                    if (k.key() == "commands") continue;
                    out += (firstKey ? "" : ", ") + Json(k.key()).dump() + ": " + compact(*k);
                    firstKey = false;
                }
                out += std::string(firstKey ? "" : ", ") + "\"commands\": [";
                // A block without commands still gets an empty list. The conditional yields a
                // temporary, which the const reference keeps alive to the end of the loop body.
                const Json& commands = b.contains("commands") ? b["commands"] : Json::array();
                for (size_t c = 0; c < commands.size(); ++c)
                    out += (c ? ",\n" : "\n") + std::string("      ") + compact(commands[c]);
                out += commands.empty() ? "]}" : "\n    ]}";
            }
            out += "\n  ]";
        } else {
            out += compact(*it);
        }
    }
    return out + "\n}\n";
}

std::string JsonFormat::document(const Json& value, size_t width) {
    std::string out;
    pretty(value, 0, width, out);
    return out + "\n";
}

}  // namespace stories
