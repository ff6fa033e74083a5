/*
 * Mixes notes into one track of 16-bit samples. For each note, render() multiplies the volume, the
 * envelope level and the wave value at every sample and adds the product to a buffer of doubles,
 * then scales the buffer to the wanted peak. The noise generator is created anew in each render,
 * so equal notes added in the same order give equal output.
 */
#include "app/tools/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace tools {
namespace {
constexpr double kPi = 3.14159265358979323846;

// Attack, decay and release are in seconds; sustain is a level from 0 to 1.
struct Envelope {
    double attack, decay, sustain, release;
};

Envelope envelopeOf(Synth::Voice v) {
    switch (v) {
        case Synth::Voice::Pad:
            return {0.25, 0.3, 0.7, 0.6};
        case Synth::Voice::Pluck:
            return {0.005, 0.35, 0.0, 0.1};
        case Synth::Voice::Bass:
            return {0.01, 0.2, 0.6, 0.15};
        case Synth::Voice::Bell:
            return {0.002, 0.8, 0.0, 0.3};
        case Synth::Voice::Square:
            return {0.005, 0.08, 0.5, 0.05};
        case Synth::Voice::Noise:
            return {0.002, 0.05, 0.2, 0.05};
        case Synth::Voice::Click:
            return {0.0005, 0.02, 0.0, 0.01};
    }
    return {0.01, 0.1, 0.5, 0.1};
}

// Level of a note t seconds after its start, when the key is held for the given seconds.
double envelopeAt(const Envelope& e, double t, double held) {
    if (t < 0) return 0;
    double level;
    if (t < e.attack)
        level = t / e.attack;
    else if (t < e.attack + e.decay)
        level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else
        level = e.sustain;
    if (t > held) {
        // Released: fade from the level the key had when it was let go.
        const double atRelease = envelopeAt(e, held, held + 1);
        const double r = (t - held) / e.release;
        return r >= 1 ? 0 : atRelease * (1 - r);
    }
    return level;
}

// A fixed-seed generator, so the noise voice sounds the same on every run.
struct Lcg {
    uint32_t state = 0x2545F491u;
    // Unsigned overflow wraps the state by design; its upper 24 bits are scaled to the range from
    // -1 up to but not including 1.
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    }
};

// The phase counts whole cycles and must not be wrapped to 0..1 by the caller: partials such as
// 2.76 or 0.5 would then jump at each cycle.
double waveAt(Synth::Voice v, double phase, Lcg& noise) {
    const double s = std::sin(2 * kPi * phase);
    switch (v) {
        case Synth::Voice::Pad:
            return 0.6 * s + 0.25 * std::sin(2 * kPi * phase * 2.003) +
                   0.15 * std::sin(2 * kPi * phase * 0.5);
        case Synth::Voice::Pluck:
            return 0.7 * s + 0.3 * std::sin(2 * kPi * phase * 3);
        case Synth::Voice::Bass: {
            // Triangle wave: -1 at phase 0, 0 at 0.25, 1 at 0.5.
            const double tri = 4 * std::fabs(phase - std::floor(phase + 0.5)) - 1;
            return 0.7 * tri + 0.3 * s;
        }
        case Synth::Voice::Bell:
            return 0.6 * s + 0.3 * std::sin(2 * kPi * phase * 2.76) + 0.1 * std::sin(2 * kPi * phase * 5.4);
        case Synth::Voice::Square:
            return (phase - std::floor(phase)) < 0.5 ? 0.5 : -0.5;
        case Synth::Voice::Noise:
            return noise.next();
        case Synth::Voice::Click:
            return noise.next() * 0.5 + s * 0.5;
    }
    return s;
}
}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220.
double Synth::midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<int16_t> Synth::render(double seconds, bool loop, double peak) const {
    const size_t length = static_cast<size_t>(std::llround(seconds * sampleRate_));
    std::vector<double> mix(length, 0.0);
    Lcg noise;
    for (const Note& n : notes_) {
        const Envelope e = envelopeOf(n.voice);
        const size_t first = static_cast<size_t>(std::llround(n.start * sampleRate_));
        // The release is added so that the fade after the key is let go is rendered too.
        const size_t count = static_cast<size_t>((n.length + e.release) * sampleRate_);
        for (size_t i = 0; i < count; ++i) {
            size_t at = first + i;
            if (at >= length) {
                if (!loop) break;
                // Modulo rather than one subtraction, so a note longer than the loop can go round
                // several times.
                at %= length;
            }
            // Time comes from i, not from the wrapped position, so wave and envelope run on
            // unbroken across the loop point.
            const double t = static_cast<double>(i) / sampleRate_;
            mix[at] += n.volume * envelopeAt(e, t, n.length) * waveAt(n.voice, n.frequency * t, noise);
        }
    }
    double top = 0;
    for (double v : mix) top = std::max(top, std::fabs(v));
    // A silent mix gets gain 0 instead of a division by zero. With peak 0.4 the loudest sample
    // becomes 13107.
    const double gain = top > 0 ? peak * 32767.0 / top : 0;
    std::vector<int16_t> out(length);
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * gain), -32767L, 32767L));
    return out;
}

}  // namespace tools
