#pragma once
#include <string>

namespace server {

// A misbehaviour the server puts on for one path, so tests can see how the game copes.
struct Fault {
    enum class Mode {
        None,
        Status500,  // {"mode":"500"}
        Status404,  // {"mode":"404"}
        Malformed,  // {"mode":"malformed"}: "{not json" instead of the resource
        Trickle,    // {"mode":"trickle","bytesPerSecond":N}
        Stall,      // {"mode":"stall","afterBytes":N}: N bytes, then silence until the client or server quits
        NoAnswer,   // {"mode":"noanswer"}: the request is read and never answered
        NoLength,   // {"mode":"nolength"}: chunked, without Content-Length
        DamagedZip,  // {"mode":"damagedzip"}: the resource with bytes in its middle flipped
        Redirect,    // {"mode":"redirect","location":"/static/x","status":302}
    };
    Mode mode = Mode::None;
    long bytesPerSecond = 1024;
    long afterBytes = 0;
    bool noLength = false;  // trickle and stall: chunked instead of Content-Length ("nolength": true)
    std::string location;
    int status = 302;
};

// Faults are read from <root>/faults.json at every request: an object mapping a path (exact, or a prefix
// ending in '*') to a fault. The exact path wins over prefixes, a longer prefix over a shorter one. A
// missing file means no faults; a damaged one is reported in warning and ignored.
class FaultRules {
  public:
    static Fault lookup(const std::string& root, const std::string& path, std::string& warning);
};

}  // namespace server
