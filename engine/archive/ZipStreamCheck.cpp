/*
 * Walks a zip archive front to back as a state machine, holding only the current header, one
 * output buffer and the central directory. feed() runs step() until its bytes are used up; step()
 * gathers a signature, then a local header, then runs the entry's data through the CRC and, when
 * deflated, through zlib, and endEntry() files the verified entry in locals_ under its offset. The
 * central signature switches to collecting the remaining bytes, which finish() hands to
 * checkCentral(). Bytes must come in order without gaps, because offset_ is the only record of
 * position. giveUp() ends the following for good without reporting an error.
 */
#include "engine/archive/ZipStreamCheck.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kEndSignature = 0x06054b50;
constexpr size_t kLocalHeaderBytes = 30;
constexpr size_t kCentralHeaderBytes = 46;
constexpr size_t kEndBytes = 22;
// A central directory larger than this is left to the ordinary check.
constexpr size_t kMaxCentralBytes = 16 * 1024 * 1024;

// Reads little-endian; the casts to unsigned char keep bytes of 0x80 and above from turning
// negative. The caller makes sure that at + 1 is inside the string.
uint16_t u16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1])
                                                                         << 8);
}
// The bytes 50 4b 03 04 give the halves 0x4b50 and 0x0403, so the result is 0x04034b50, the local
// signature.
uint32_t u32(const std::string& s, size_t at) {
    return static_cast<uint32_t>(u16(s, at)) | static_cast<uint32_t>(u16(s, at + 2)) << 16;
}
}  // namespace

struct ZipStreamCheck::Inflater {
    z_stream z{};
    bool open = false;
    bool ended = false;
    std::vector<unsigned char> out = std::vector<unsigned char>(64 * 1024);
    ~Inflater() {
        if (open) inflateEnd(&z);
    }
    // One z_stream serves all deflated entries: the first call sets it up, later ones only rewind
    // it. The negative window size selects raw deflate, since zip entries carry no zlib header.
    bool reset() {
        ended = false;
        if (open) return inflateReset(&z) == Z_OK;
        open = inflateInit2(&z, -MAX_WBITS) == Z_OK;
        return open;
    }
};

ZipStreamCheck::ZipStreamCheck() = default;
ZipStreamCheck::~ZipStreamCheck() = default;

// One call may cover part of a header or many entries. Once the state is Unfollowed the rest is
// ignored and still counts as success.
bool ZipStreamCheck::feed(const char* data, size_t size, std::string& error) {
    while (size > 0 && state_ != State::Unfollowed)
        if (!step(data, size, error)) return false;
    return true;
}

bool ZipStreamCheck::step(const char*& data, size_t& size, std::string& error) {
    if (state_ == State::Central) {
        if (central_.size() + size > kMaxCentralBytes) {
            giveUp();
            return true;
        }
        central_.append(data, size);
        offset_ += size;
        size = 0;
        return true;
    }
    if (state_ == State::Data) {
        // Stops at the entry's end: with 10 bytes left and 100 given, 10 are used here and the
        // other 90 go to the next signature.
        size_t n = static_cast<size_t>(std::min<uint64_t>(size, dataLeft_));
        const auto* bytes = reinterpret_cast<const Bytef*>(data);
        if (current_.method == 0) {
            runningCrc_ = static_cast<uint32_t>(crc32(runningCrc_, bytes, static_cast<uInt>(n)));
            produced_ += n;
        } else {
            auto& inf = *inflater_;
            if (inf.ended && n > 0) {
                giveUp();  // bytes after the end of the stream: left to the ordinary check
                return true;
            }
            inf.z.next_in = const_cast<Bytef*>(bytes);
            inf.z.avail_in = static_cast<uInt>(n);
            while (inf.z.avail_in > 0 && !inf.ended) {
                inf.z.next_out = inf.out.data();
                inf.z.avail_out = static_cast<uInt>(inf.out.size());
                int rc = inflate(&inf.z, Z_NO_FLUSH);
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                    return error = "entry \"" + current_.name + "\" is damaged: its data does not unpack",
                           false;
                size_t made = inf.out.size() - inf.z.avail_out;
                runningCrc_ =
                    static_cast<uint32_t>(crc32(runningCrc_, inf.out.data(), static_cast<uInt>(made)));
                produced_ += made;
                // Tested after every buffer, so an entry that declares 100 bytes but unpacks to
                // gigabytes is refused after at most one 64 KiB buffer too many.
                if (produced_ > current_.size)
                    return error =
                               "entry \"" + current_.name + "\" is damaged: it unpacks to more than its size",
                           false;
                if (rc == Z_STREAM_END) inf.ended = true;
                if (rc == Z_BUF_ERROR && made == 0) break;
            }
            // Input left over means the deflate stream ended before the declared compressed size.
            // Returning without advancing data is fine because feed() stops on Unfollowed.
            if (inf.z.avail_in > 0) {
                giveUp();
                return true;
            }
        }
        data += n;
        size -= n;
        offset_ += n;
        dataLeft_ -= n;
        if (dataLeft_ == 0) return endEntry(error);
        return true;
    }
    // Header bytes: gather what the next decision needs.
    size_t take = std::min(size, need_ - pending_.size());
    // pending_ and need_ survive between calls, so a header split over several feeds is completed
    // before it is read.
    pending_.append(data, take);
    data += take;
    size -= take;
    offset_ += take;
    if (pending_.size() < need_) return true;
    if (state_ == State::Signature) {
        uint32_t signature = u32(pending_, 0);
        if (signature == kLocalSignature) {
            // offset_ already counts the four signature bytes, so the first entry gets 4 - 4 = 0.
            // pending_ keeps those bytes, which lets header fields be read at their offsets from
            // the header's start.
            entryOffset_ = offset_ - 4;
            state_ = State::LocalHeader;
            need_ = kLocalHeaderBytes;
            return true;
        }
        if (signature == kCentralSignature) {
            state_ = State::Central;
            // The signature already taken goes in first, so positions in central_ count from the
            // directory's start.
            central_ = pending_;
            pending_.clear();
            return true;
        }
        giveUp();
        return true;
    }
    // The local header: first its fixed part, then its name and extra field.
    size_t full = kLocalHeaderBytes + u16(pending_, 26) + u16(pending_, 28);
    // With a 5-byte name and no extra field, full is 35: need_ rises from 30 to 35 and the header
    // is decoded on a later pass, when everything is there.
    if (need_ < full) {
        need_ = full;
        return true;
    }
    uint16_t flags = u16(pending_, 6);
    current_ = Local{};
    current_.method = u16(pending_, 8);
    current_.crc = u32(pending_, 14);
    current_.compressedSize = u32(pending_, 18);
    current_.size = u32(pending_, 22);
    current_.name = pending_.substr(kLocalHeaderBytes, u16(pending_, 26));
    pending_.clear();
    need_ = 4;
    // Encryption, sizes after the data, zip64 sizes and other methods are left to the ordinary check.
    bool followed = !(flags & 0x0001) && !(flags & 0x0008) &&
                    (current_.method == 0 || current_.method == 8) &&
                    current_.compressedSize != 0xFFFFFFFFu && current_.size != 0xFFFFFFFFu &&
                    (current_.method != 0 || current_.compressedSize == current_.size);
    if (!followed) {
        giveUp();
        return true;
    }
    runningCrc_ = 0;
    produced_ = 0;
    dataLeft_ = current_.compressedSize;
    if (current_.method == 8) {
        if (!inflater_) inflater_ = std::make_unique<Inflater>();
        if (!inflater_->reset()) {
            giveUp();
            return true;
        }
    }
    state_ = State::Data;
    if (dataLeft_ == 0) return endEntry(error);
    return true;
}

// The state is set back for the next header before the checks. Only an entry that passes them all
// reaches locals_, so the directory is compared with verified entries alone.
bool ZipStreamCheck::endEntry(std::string& error) {
    state_ = State::Signature;
    need_ = 4;
    pending_.clear();
    if (current_.method == 8 && !inflater_->ended) {
        // An empty deflated entry may still carry its final block; any other unfinished stream is cut off.
        if (current_.compressedSize != 0)
            return error = "entry \"" + current_.name + "\" is damaged: its data is cut off", false;
    }
    if (produced_ != current_.size)
        return error = "entry \"" + current_.name + "\" is damaged: its size does not match", false;
    if (runningCrc_ != current_.crc)
        return error = "entry \"" + current_.name + "\" is damaged: its checksum does not match", false;
    locals_[entryOffset_] = current_;
    return true;
}

// True does not mean checked: an archive that ended before its directory or was given up also
// returns true, with complete_ false.
bool ZipStreamCheck::finish(std::string& error) {
    complete_ = false;
    if (state_ == State::Central) return checkCentral(error);
    return true;  // not followed to its end: the ordinary check decides
}

// Sets no error; each early return leaves complete_ false as finish() set it.
bool ZipStreamCheck::checkCentral(std::string&) {
    // offset_ includes the directory itself: 1000 bytes seen with 120 in central_ put its start at
    // 880.
    const uint64_t centralStart = offset_ - central_.size();
    size_t at = 0, count = 0;
    while (at + 4 <= central_.size() && u32(central_, at) == kCentralSignature) {
        if (at + kCentralHeaderBytes > central_.size()) return true;
        size_t nameLength = u16(central_, at + 28), extra = u16(central_, at + 30),
               comment = u16(central_, at + 32);
        if (at + kCentralHeaderBytes + nameLength > central_.size()) return true;
        uint16_t flags = u16(central_, at + 8);
        auto local = locals_.find(u32(central_, at + 42));
        if (local == locals_.end() || (flags & 0x0009) || u16(central_, at + 10) != local->second.method ||
            u32(central_, at + 16) != local->second.crc ||
            u32(central_, at + 20) != local->second.compressedSize ||
            u32(central_, at + 24) != local->second.size ||
            central_.compare(at + kCentralHeaderBytes, nameLength, local->second.name) != 0)
            return true;  // not what the entries said: the ordinary check decides
        ++count;
        at += kCentralHeaderBytes + nameLength + extra + comment;
    }
    if (at + kEndBytes > central_.size() || u32(central_, at) != kEndSignature) return true;
    // Here at is the length of all directory records. The end record must agree on count, length
    // and start, and its comment must reach exactly to the last byte; two records for three
    // entries seen leave complete_ false.
    bool consistent = u16(central_, at + 10) == count && u16(central_, at + 8) == count &&
                      u32(central_, at + 12) == at && u32(central_, at + 16) == centralStart &&
                      count == locals_.size() && at + kEndBytes + u16(central_, at + 20) == central_.size();
    complete_ = consistent;
    return true;
}

}  // namespace engine
