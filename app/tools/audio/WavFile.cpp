/*
 * Converts between samples in memory and the bytes of a 16-bit PCM WAV file. encode() writes a
 * fixed 44-byte header and then the samples; decode() walks the chunks, needs the format before
 * the data and stops at the first data chunk. Both go through small helpers that handle numbers
 * byte by byte, so the host's byte order does not matter.
 */
#include "app/tools/audio/WavFile.h"

namespace tools {
namespace {
// Low byte first: 0x1234 is stored as 34 12.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}
// Reads from the highest byte down. The caller must have checked the range; the unsigned cast
// stops bytes above 0x7F from being sign-extended.
uint32_t get(const std::string& in, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
    return v;
}
}  // namespace

std::string WavFile::encode(const Sound& sound) {
    const uint32_t dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint16_t>(sound.channels));
    put32(out, static_cast<uint32_t>(sound.sampleRate));
    // Bytes per second: 16000 for mono at 16 bits gives 32000.
    put32(out, static_cast<uint32_t>(sound.sampleRate * sound.channels * 2));
    put16(out, static_cast<uint16_t>(sound.channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : sound.samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

// On failure the reason is in error, and out may already hold the channels and rate of the format
// chunk.
bool WavFile::decode(const std::string& in, Sound& out, std::string& error) {
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0)
        return error = "not a RIFF WAVE file", false;
    if (get(in, 4, 4) + 8 != in.size()) return error = "the RIFF size does not match the file", false;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= in.size();) {
        const std::string id = in.substr(at, 4);
        const uint32_t size = get(in, at + 4, 4);
        // Checked before any chunk content is read, so the fixed offsets below stay inside the
        // input.
        if (at + 8 + size > in.size()) return error = "chunk " + id + " runs past the end", false;
        if (id == "fmt ") {
            if (size < 16) return error = "short fmt chunk", false;
            if (get(in, at + 8, 2) != 1 || get(in, at + 22, 2) != 16) return error = "not 16-bit PCM", false;
            out.channels = static_cast<int>(get(in, at + 10, 2));
            out.sampleRate = static_cast<int>(get(in, at + 12, 4));
            haveFormat = out.channels > 0 && out.sampleRate > 0;
        } else if (id == "data") {
            if (!haveFormat) return error = "data before a usable fmt chunk", false;
            if (size % 2 != 0) return error = "odd data size", false;
            // Counts the samples of all channels together, in file order.
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(get(in, at + 8 + i * 2, 2));
            return true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return error = "no data chunk", false;
}

}  // namespace tools
