#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Checks a zip archive while its bytes arrive, in order, with no second pass over the file: every entry's
// data is decompressed and its CRC-32 and sizes compared with its local header, then the central directory
// at the end is compared with the entries seen. A downloaded archive that passes (complete()) needs no
// further reading of its data before it is used.
//
// Only what libzip writes and the common tools write is followed (stored and deflated entries with their
// sizes in the local header, no zip64, no encryption); anything else leaves complete() false, and the
// archive is then checked the ordinary way once it is on disk. Damage that is certain (an entry whose data
// does not match its checksum or size, broken deflate data) is an error at once.
class ZipStreamCheck {
  public:
    ZipStreamCheck();
    ~ZipStreamCheck();
    ZipStreamCheck(const ZipStreamCheck&) = delete;
    ZipStreamCheck& operator=(const ZipStreamCheck&) = delete;

    // The next bytes of the archive; false with the reason once the archive is certainly damaged.
    bool feed(const char* data, size_t size, std::string& error);
    // The end of the archive; false with the reason when it is certainly damaged.
    bool finish(std::string& error);
    // Every entry and the central directory were checked (after a successful finish()).
    bool complete() const { return complete_; }

  private:
    struct Local {
        std::string name;
        uint32_t crc = 0;
        uint64_t compressedSize = 0;
        uint64_t size = 0;
        uint16_t method = 0;
    };
    enum class State { Signature, LocalHeader, Data, Central, Unfollowed };
    bool step(const char*& data, size_t& size, std::string& error);
    bool endEntry(std::string& error);
    bool checkCentral(std::string& error);
    void giveUp() { state_ = State::Unfollowed; }

    State state_ = State::Signature;
    uint64_t offset_ = 0;       // bytes of the archive seen so far
    uint64_t entryOffset_ = 0;  // where the current local header began
    std::string pending_;       // header bytes gathered across calls
    size_t need_ = 4;           // header bytes wanted before the next decision
    Local current_;
    uint64_t dataLeft_ = 0;  // compressed bytes of the current entry still to come
    uint64_t produced_ = 0;  // uncompressed bytes of the current entry so far
    uint32_t runningCrc_ = 0;
    struct Inflater;
    std::unique_ptr<Inflater> inflater_;
    std::map<uint64_t, Local> locals_;  // by the offset of their local header
    std::string central_;               // the central directory and its end record
    bool complete_ = false;
};

}  // namespace engine
