/*
 * Lets an operation be called by name with its arguments given as strings. add() wraps a function
 * in a TextCall, which checks the argument count, parses each argument through ArgParser into a
 * tuple, applies the function to it and turns the return value into a Value. The table is one
 * static map, filled through add() and property() and read through find() and names(). A parameter
 * type without an ArgParser specialisation does not compile.
 */
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Turns textual arguments into typed ones for operations called by name.
template <class T>
struct ArgParser;
template <>
struct ArgParser<int> {
    static std::optional<int> parse(const std::string& s) { return parseIntStrict(s); }
};
template <>
struct ArgParser<long long> {
    static std::optional<long long> parse(const std::string& s) {
        // Shares parseIntStrict with the int parser, so both accept exactly the same text.
        auto v = parseIntStrict(s);
        if (!v) return std::nullopt;
        return static_cast<long long>(*v);
    }
};
template <>
struct ArgParser<float> {
    static std::optional<float> parse(const std::string& s) { return parseFloatStrict(s); }
};
template <>
struct ArgParser<double> {
    static std::optional<double> parse(const std::string& s) {
        auto v = parseFloatStrict(s);
        if (!v) return std::nullopt;
        return static_cast<double>(*v);
    }
};
template <>
struct ArgParser<bool> {
    static std::optional<bool> parse(const std::string& s) { return parseBool(s); }
};
template <>
struct ArgParser<std::string> {
    // Any text is a valid string, so this one cannot fail.
    static std::optional<std::string> parse(const std::string& s) { return s; }
};

template <class R>
Value toValue(R&& r) {
    using D = std::decay_t<R>;
    // bool is tested before the integral types because it is one of them: otherwise true would
    // become the int 1. A type that matches no branch gives an empty Value.
    if constexpr (std::is_same_v<D, bool>)
        return Value(r);
    else if constexpr (std::is_enum_v<D>)
        return Value(static_cast<int>(r));
    else if constexpr (std::is_integral_v<D>)
        return Value(static_cast<int>(r));
    else if constexpr (std::is_floating_point_v<D>)
        return Value(static_cast<float>(r));
    else if constexpr (std::is_convertible_v<D, std::string>)
        return Value(std::string(r));
    else
        return Value();
}

// A callable taking textual arguments: returns false with an error when the arguments do not fit.
using TextCall = std::function<bool(const std::vector<std::string>& args, Value& result, std::string& error)>;

namespace detail {
template <class... A, size_t... I>
bool parseAll(const std::vector<std::string>& args, std::tuple<std::decay_t<A>...>& out, std::string& error,
              std::index_sequence<I...>) {
    // The fold runs left to right and ok stops the work after the first failure, so error names
    // the first bad argument, counted from 1: {"3", "x"} for (int, int) reports argument 2. The
    // caller must have checked the count, since args[I] is not bounds-checked.
    bool ok = true;
    (
        [&] {
            if (!ok) return;
            auto v = ArgParser<std::decay_t<A>>::parse(args[I]);
            if (!v) {
                ok = false;
                error = "argument " + std::to_string(I + 1) + " (\"" + args[I] + "\") has the wrong type";
                return;
            }
            std::get<I>(out) = *v;
        }(),
        ...);
    return ok;
}
}  // namespace detail

// Wraps fn(A...) -> R so it can be called with textual arguments. The invoke functor receives the parsed
// tuple and returns the result.
template <class R, class... A, class Invoke>
TextCall makeTextCall(Invoke invoke) {
    return [invoke](const std::vector<std::string>& args, Value& result, std::string& error) -> bool {
        if (args.size() != sizeof...(A)) {
            error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(args.size());
            return false;
        }
        // Holds decayed copies, so a const std::string& parameter refers to a string that lives
        // until the call returns.
        std::tuple<std::decay_t<A>...> parsed;
        if (!detail::parseAll<A...>(args, parsed, error, std::index_sequence_for<A...>{})) return false;
        // A void call has no value to hand to toValue(), so it needs its own branch.
        if constexpr (std::is_void_v<R>) {
            std::apply(invoke, parsed);
            result = Value();
        } else {
            result = toValue(std::apply(invoke, parsed));
        }
        return true;
    };
}

// Static operations and properties callable by "Class.name" (flowcharts, the scenario runner).
class OperationRegistry {
  public:
    template <class R, class... A>
    static void add(const std::string& qualifiedName, R (*fn)(A...)) {
        // Registering a name again replaces the earlier operation.
        table()[qualifiedName] = makeTextCall<R, A...>([fn](auto&&... a) { return fn(a...); });
    }
    template <class R, class... A>
    static void add(const std::string& qualifiedName, std::function<R(A...)> fn) {
        table()[qualifiedName] = makeTextCall<R, A...>([fn](auto&&... a) { return fn(a...); });
    }
    // A property: "Class.name" reads it, "Class.name =" writes it.
    template <class T>
    static void property(const std::string& qualifiedName, T (*getter)(), void (*setter)(T)) {
        add(qualifiedName, getter);
        // The write is a separate entry taking one argument: "Audio.volume" reads, "Audio.volume
        // =" writes. Without a setter that entry is absent and the property is read-only.
        if (setter) add(qualifiedName + " =", setter);
    }
    static const TextCall* find(const std::string& qualifiedName);
    static std::vector<std::string> names();

  private:
    static std::map<std::string, TextCall>& table();
};

}  // namespace engine
