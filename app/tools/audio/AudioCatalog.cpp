/*
 * Turns a clip name into finished mono samples from scores held in the code. clips() gives the
 * names to produce, and make() compares a name with its branches and passes the matching score to
 * renderLoop or renderEffect, which fill a new Synth and render it. No state is kept between
 * calls, so clips can be made in any order. The two functions are tied only by the spelling of the
 * names: a name needs both a list entry and a branch.
 */
#include "app/tools/audio/AudioCatalog.h"

#include <array>

#include "app/tools/audio/Synth.h"

namespace tools {
namespace {
using Voice = Synth::Voice;

// A four-bar loop at 120 beats per minute (8 seconds): a pad chord per bar, the bass on beats one and three,
// and an arpeggio of eighth notes over the chord.
struct Loop {
    // The first note of each chord acts as its root, since the bass doubles it an octave lower;
    // the arpeggio picks from all three.
    std::array<std::array<int, 3>, 4> chords;  // MIDI notes per bar
    Voice lead;
    double leadVolume;
    bool sparse;  // the arpeggio plays every other eighth
};

// The length of 8.0 passed to render is 4 bars of 4 beats of 0.5 seconds. A change to the beat or
// the number of bars must change it too, or the wrap no longer falls on a bar line.
WavFile::Sound renderLoop(const Loop& loop) {
    Synth synth(AudioCatalog::sampleRate);
    const double beat = 0.5;
    for (int bar = 0; bar < 4; ++bar) {
        const auto& chord = loop.chords[static_cast<size_t>(bar)];
        const double start = bar * 4 * beat;
        // Held 1.9 seconds of a 2 second bar, but the Pad release lasts 0.6, so each chord fades
        // under the next one. The last chord starts at 6.0 and rings until 8.5; its final half
        // second is mixed into the start of the loop.
        for (int note : chord) synth.add({start, 4 * beat - 0.1, Synth::midi(note), 0.22, Voice::Pad});
        for (int b : {0, 2})
            synth.add({start + b * beat, beat * 1.6, Synth::midi(chord[0] - 12), 0.45, Voice::Bass});
        // Indexes into the chord, not pitches. A sparse loop keeps places 0, 2, 4 and 6, which
        // give tones 0, 2, 0, 1, so all three chord notes are still heard.
        static const std::array<int, 8> pattern = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) {
            if (loop.sparse && e % 2 == 1) continue;
            // One octave above the pad: for the chord 60, 64, 67, the third eighth picks index 2
            // and plays 79.
            const int tone = chord[static_cast<size_t>(pattern[static_cast<size_t>(e)])] + 12;
            synth.add({start + e * beat / 2, beat / 2 - 0.02, Synth::midi(tone), loop.leadVolume, loop.lead});
        }
    }
    // Because render scales the whole mix to a peak of 0.35, the volumes above set only the
    // balance between pad, bass and lead, not the final loudness.
    return {AudioCatalog::sampleRate, 1, synth.render(8.0, true, 0.35)};
}

// Nothing wraps here, so whatever sounds after the given seconds is dropped. Allow for start,
// length and the voice's release: the last note of Sfx_Find ends at 0.12 + 0.3 + 0.3 = 0.72,
// inside its 0.8 seconds.
WavFile::Sound renderEffect(const std::vector<Synth::Note>& notes, double seconds, double peak) {
    Synth synth(AudioCatalog::sampleRate);
    for (const auto& n : notes) synth.add(n);
    return {AudioCatalog::sampleRate, 1, synth.render(seconds, false, peak)};
}

double m(int note) { return Synth::midi(note); }
}  // namespace

// make() does not read the music flag. It has to agree with the kind of render the clip's branch
// uses: true for renderLoop, false for renderEffect.
std::vector<AudioCatalog::Clip> AudioCatalog::clips() {
    return {{"Music_Menu", true},
            {"Music_HiddenObject", true},
            {"Music_EndScreen", true},
            {"Music_Story_Romance_A", true},
            {"Music_Story_Romance_B", true},
            {"Music_Story_Drama_A", true},
            {"Music_Story_Drama_B", true},
            {"Music_Story_Mystery_A", true},
            {"Music_Story_Mystery_B", true},
            {"Music_Story_Comedy_A", true},
            {"Music_Story_Comedy_B", true},
            {"Music_Story_Suspense_A", true},
            {"Music_Story_Suspense_B", true},
            {"Music_Story_Horror_A", true},
            {"Music_Story_Horror_B", true},
            {"Sfx_Tap", false},
            {"Sfx_Coin", false},
            {"Sfx_Move", false},
            {"Sfx_Find", false},
            {"Sfx_WrongTap", false},
            {"Sfx_Reward", false}};
}

// Names must match exactly, including case. Each loop score lists four chords, then the lead
// voice, its volume and whether the arpeggio is sparse.
WavFile::Sound AudioCatalog::make(const std::string& name) {
    // Music: C major for the menus, A minor plucks for the search, F major bells for the chapter's end;
    // the story moods in pairs (odd and even chapters).
    if (name == "Music_Menu")
        return renderLoop(
            {{{{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}}}, Voice::Bell, 0.2, false});
    // The 56 in the last chord lies a half step below 57, the root of the first, so the end of the
    // loop leads back to its start.
    if (name == "Music_HiddenObject")
        return renderLoop(
            {{{{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}}}, Voice::Pluck, 0.3, false});
    // First and last chords are the same, so two bars of it sound in a row where the loop repeats.
    if (name == "Music_EndScreen")
        return renderLoop(
            {{{{53, 57, 60}, {58, 62, 65}, {60, 64, 67}, {53, 57, 60}}}, Voice::Bell, 0.24, false});
    if (name == "Music_Story_Romance_A")
        return renderLoop(
            {{{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}}}, Voice::Pluck, 0.2, true});
    if (name == "Music_Story_Romance_B")
        return renderLoop(
            {{{{55, 59, 62}, {52, 55, 59}, {60, 64, 67}, {62, 66, 69}}}, Voice::Bell, 0.16, true});
    if (name == "Music_Story_Drama_A")
        return renderLoop(
            {{{{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}}}, Voice::Pluck, 0.22, true});
    if (name == "Music_Story_Drama_B")
        return renderLoop(
            {{{{50, 53, 57}, {58, 62, 65}, {53, 57, 60}, {57, 61, 64}}}, Voice::Pluck, 0.2, true});
    // The Square leads have the lowest volumes of the loops, 0.06 to 0.08, against 0.16 or more
    // for Pluck and Bell.
    if (name == "Music_Story_Mystery_A")
        return renderLoop(
            {{{{52, 55, 59}, {48, 52, 55}, {50, 53, 57}, {47, 51, 54}}}, Voice::Square, 0.08, true});
    if (name == "Music_Story_Mystery_B")
        return renderLoop(
            {{{{50, 53, 57}, {46, 50, 53}, {52, 55, 59}, {45, 49, 52}}}, Voice::Pluck, 0.2, true});
    // Comedy: bright major turns with every eighth played; suspense: minor with a leading tone that does
    // not resolve; horror: diminished chords sliding by half steps, low and thin.
    if (name == "Music_Story_Comedy_A")
        return renderLoop(
            {{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}}, Voice::Pluck, 0.22, false});
    if (name == "Music_Story_Comedy_B")
        return renderLoop(
            {{{{65, 69, 72}, {67, 71, 74}, {64, 67, 71}, {62, 65, 69}}}, Voice::Bell, 0.18, false});
    // The third chord has the lowest root of all the loops, 43; its bass plays note 31, about 49
    // Hz.
    if (name == "Music_Story_Suspense_A")
        return renderLoop(
            {{{{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}}}, Voice::Square, 0.07, true});
    if (name == "Music_Story_Suspense_B")
        return renderLoop(
            {{{{52, 55, 59}, {48, 52, 55}, {45, 48, 52}, {47, 51, 54}}}, Voice::Pluck, 0.18, true});
    // The last chord ends on 55 instead of 54, which makes it minor rather than diminished.
    if (name == "Music_Story_Horror_A")
        return renderLoop(
            {{{{48, 51, 54}, {49, 52, 55}, {47, 50, 53}, {48, 51, 55}}}, Voice::Square, 0.06, true});
    if (name == "Music_Story_Horror_B")
        return renderLoop(
            {{{{45, 48, 51}, {44, 47, 50}, {46, 49, 52}, {45, 48, 52}}}, Voice::Pluck, 0.16, true});
    // Effects.
    if (name == "Sfx_Tap")
        return renderEffect({{0, 0.01, m(84), 1, Voice::Click}, {0, 0.02, m(96), 0.4, Voice::Pluck}}, 0.2,
                            0.4);
    // The second note enters at 0.07 while the first, released at 0.06, is still fading, so the
    // two overlap.
    if (name == "Sfx_Coin")
        return renderEffect({{0, 0.06, m(88), 0.8, Voice::Bell}, {0.07, 0.25, m(93), 0.9, Voice::Bell}}, 0.6,
                            0.4);
    if (name == "Sfx_Move")
        return renderEffect({{0, 0.05, m(72), 0.7, Voice::Pluck},
                             {0.05, 0.05, m(76), 0.7, Voice::Pluck},
                             {0.1, 0.05, m(79), 0.7, Voice::Pluck},
                             {0.15, 0.2, m(84), 0.8, Voice::Pluck}},
                            0.6, 0.4);
    if (name == "Sfx_Find")
        return renderEffect({{0, 0.05, m(84), 0.7, Voice::Bell},
                             {0.06, 0.05, m(88), 0.7, Voice::Bell},
                             {0.12, 0.3, m(91), 0.8, Voice::Bell}},
                            0.8, 0.4);
    // Two falling notes, 45 then 41. The first fades until 0.17 and so overlaps the second, which
    // starts at 0.13.
    if (name == "Sfx_WrongTap")
        return renderEffect({{0, 0.12, m(45), 0.8, Voice::Square}, {0.13, 0.18, m(41), 0.8, Voice::Square}},
                            0.45, 0.4);
    // Three rising notes lead to a chord at 0.36, where two pads swell up under the top bell.
    if (name == "Sfx_Reward")
        return renderEffect({{0, 0.12, m(72), 0.6, Voice::Bell},
                             {0.12, 0.12, m(76), 0.6, Voice::Bell},
                             {0.24, 0.12, m(79), 0.6, Voice::Bell},
                             {0.36, 0.5, m(84), 0.8, Voice::Bell},
                             {0.36, 0.5, m(60), 0.4, Voice::Pad},
                             {0.36, 0.5, m(64), 0.4, Voice::Pad}},
                            1.4, 0.4);
    // An unknown name is not reported as an error; the caller can only notice that there are no
    // samples.
    return {};
}

}  // namespace tools
