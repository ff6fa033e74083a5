#pragma once
#include <cstdint>
#include <vector>

namespace tools {

// A small deterministic synthesizer for the game's music loops and effects: notes of a few voices with
// their own envelopes, mixed into one mono track. A looping track wraps the tails of its last notes round
// to its start, so the loop has no seam.
class Synth {
  public:
    enum class Voice { Pad, Pluck, Bass, Bell, Square, Noise, Click };
    struct Note {
        double start;   // seconds
        double length;  // seconds the key is held
        double frequency;
        double volume;  // 0..1
        Voice voice;
    };

    explicit Synth(int sampleRate) : sampleRate_(sampleRate) {}
    void add(const Note& note) { notes_.push_back(note); }
    // The frequency of a MIDI note number (69 = A4 = 440 Hz).
    static double midi(int note);
    // Mixes every note into seconds of sound, peak-normalized to the given level (0..1).
    std::vector<int16_t> render(double seconds, bool loop, double peak) const;

  private:
    int sampleRate_;
    std::vector<Note> notes_;
};

}  // namespace tools
