/*
 * Holds one recipe per sound id and renders them all to WAV files. A recipe makes a new Sound,
 * mixes tones, noise and the small helpers into it, sets its level last and returns it. The id
 * list and the writer walk the same map, so one new row is enough to add a sound, and both run in
 * sorted id order. Each recipe with noise seeds its own generator with a fixed number, so its
 * result does not depend on which recipes ran before it.
 */
#include "SoundBank.h"

#include <cmath>
#include <functional>
#include <map>

#include "Sound.h"

namespace contentgen {

namespace {

using W = Sound::Wave;

// Equal temperament: 12 semitones double the frequency, so note(12) is 880 Hz and note(-9), which
// is C4, about 261.6 Hz.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
// These are semitone offsets from A4, not frequencies, so other pitches come by adding: A4 + 2 is
// the B above it, E5 + 12 the E an octave up. They must go through note() before they reach
// tone().
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10,
              C6 = 15;

// The second partial lies slightly off the octave and fades about twice as fast as the first, so
// the strike is bright and the tail plain.
void chime(Sound& s, double at, double freq, double amp) {
    s.tone(at, 0.6, freq, amp, W::sine, 0.003, 0.15);
    s.tone(at, 0.4, freq * 2.01, amp * 0.35, W::sine, 0.003, 0.08);
}

// Higher partials are quieter in proportion to their frequency: with amp 0.5 the three get 0.5,
// about 0.31 and about 0.2.
void coin(Sound& s, double at, double amp) {
    for (double f : {2093.0, 3394.0, 5230.0})
        s.tone(at, 0.5, f, amp / (f / 2093.0), W::sine, 0.001, 0.12);
}

// Notes start one step apart but ring longer, so neighbours overlap. The last one starts at (count
// - 1) * step after `at`, and the buffer has to leave room for its tail, since a sound that is not
// looped drops what runs past the end.
void arpeggio(Sound& s, double at, std::initializer_list<int> notes, double step, double amp,
              W wave) {
    for (int n : notes) {
        chime(s, at, note(n), amp);
        s.tone(at, step * 2.5, note(n), amp * 0.3, wave, 0.005, step);
        at += step;
    }
}

// The menu music: 10 bars at 100 beats a minute (24 s), pad chords, a plucked arpeggio and a
// slow tune; notes that ring past the end wrap round to the start, so the loop is seamless.
Sound menuLoop() {
    // 60 s / 100 beats = 0.6 s a beat, so a bar lasts 2.4 s.
    const double beat = 0.6, bar = 4 * beat;
    Sound s(10 * bar, true);
    // One row per bar with the root first; the bass below relies on that, as it plays column 0 two
    // octaves down.
    const int chords[10][3] = {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4, A4, C5}, {G4, A4 + 2, D5},
                               {C4, E4, G4}, {A4 - 12, C4, E4}, {F4, A4, C5}, {G4, A4 + 2, D5},
                               {F4, A4, C5}, {G4, A4 + 2, D5}};
    // Two notes per bar, each starting a half bar, so the length must stay twice the number of
    // bars.
    const int tune[20] = {E5, G5, E5, D5,     C5, E5, A4, C5, C5, A4,
                          F4, A4, D5, A4 + 2, G4, D5, E5, D5, C5, D5};
    for (int b = 0; b < 10; ++b) {
        const double t = b * bar;
        for (int v = 0; v < 3; ++v) {
            // The pad is held for 0.4 s beyond its bar and has an attack of 0.4, so its release
            // starts exactly at the bar line and crosses the fade-in of the next chord. In bar 10
            // that tail wraps round under the first chord.
            s.tone(t, bar + 0.4, note(chords[b][v] - 12), 0.09, W::triangle, 0.4);
            s.tone(t, bar + 0.4, note(chords[b][v]), 0.05, W::sine, 0.4);
        }
        s.tone(t, beat * 2, note(chords[b][0] - 24), 0.22, W::sine, 0.01, 0.5);
        s.tone(t + 2 * beat, beat * 2, note(chords[b][0] - 24), 0.16, W::sine, 0.01, 0.5);
        for (int k = 0; k < 8; ++k) {
            // Three chord notes going up, the same three an octave higher, then the first two
            // again: C4 E4 G4 C5 E5 G5 C4 E4 in the first bar.
            const int n = chords[b][k % 3] + (k >= 3 && k < 6 ? 12 : 0);
            s.tone(t + k * beat / 2, 0.7, note(n), 0.07, W::triangle, 0.003, 0.18);
        }
        for (int k = 0; k < 2; ++k) {
            const int n = tune[b * 2 + k];
            s.tone(t + k * 2 * beat, 2 * beat + 0.3, note(n), 0.11, W::sine, 0.05, 0.9);
            // A faint octave above the tune that fades sooner than the note itself.
            s.tone(t + k * 2 * beat, 2 * beat + 0.3, note(n) * 2, 0.025, W::sine, 0.05, 0.5);
        }
    }
    s.normalize(0.7);
    return s;
}

// The map stores functions, not sounds, so each call renders the sound afresh.
const std::map<std::string, std::function<Sound()>>& recipes() {
    static const std::map<std::string, std::function<Sound()>> table = {
        {"menuLoop", menuLoop},
        {"click",
         [] {
             Sound s(0.08);
             Rng r(1);
             s.noise(0, 0.03, 0.5, 0.006, 0.2, r);
             s.tone(0, 0.05, 1800, 0.5, W::sine, 0.001, 0.01);
             s.normalize(0.6);
             return s;
         }},
        {"pickup",
         [] {
             Sound s(0.7);
             chime(s, 0, note(E5), 0.5);
             chime(s, 0.09, note(G5 + 2), 0.5);
             chime(s, 0.18, note(E5 + 12), 0.4);
             s.normalize();
             return s;
         }},
        {"pickupWrong",
         [] {
             Sound s(0.35);
             // Both tones fall by 50 Hz over the same time and so stay 6 Hz apart all the way,
             // which gives a steady rough beating.
             s.tone(0, 0.3, 190, 0.5, W::square, 0.005, 0, 140);
             s.tone(0, 0.3, 196, 0.3, W::saw, 0.005, 0, 146);
             s.normalize(0.6);
             return s;
         }},
        {"blink",
         [] {
             Sound s(0.3);
             chime(s, 0, note(C6 + 7), 0.4);
             s.normalize(0.5);
             return s;
         }},
        {"gameOverWon",
         [] {
             Sound s(1.6);
             arpeggio(s, 0, {C5, E5, G5, C6}, 0.14, 0.4, W::triangle);
             // 0.56 is four steps of 0.14: the closing notes enter one step after the last
             // arpeggio note and end at 1.56, inside the 1.6 s buffer.
             s.tone(0.56, 1.0, note(C6), 0.2, W::triangle, 0.01, 0.4);
             s.tone(0.56, 1.0, note(G5), 0.15, W::triangle, 0.01, 0.4);
             s.normalize();
             return s;
         }},
        {"gameOverFail",
         [] {
             Sound s(1.6);
             // A falling C minor chord; the low C then enters at 3 * 0.28 = 0.84, where a fourth
             // note would come.
             arpeggio(s, 0, {G4, E4 - 1, C4}, 0.28, 0.4, W::triangle);
             s.tone(0.84, 0.7, note(C4 - 12), 0.3, W::sine, 0.01, 0.3);
             s.normalize(0.75);
             return s;
         }},
        {"tictac",
         [] {
             // The ticks lie at 0 and 0.5 of exactly one second, so they stay evenly spaced when
             // the sound is repeated.
             Sound s(1.0);
             Rng r(2);
             s.tone(0, 0.05, 2600, 0.5, W::sine, 0.001, 0.008);
             s.noise(0, 0.02, 0.3, 0.004, 0.3, r);
             s.tone(0.5, 0.05, 1700, 0.5, W::sine, 0.001, 0.01);
             s.noise(0.5, 0.02, 0.3, 0.004, 0.5, r);
             s.normalize(0.6);
             return s;
         }},
        {"wheelRotation_sfx",
         [] {
             Sound s(0.5);
             Rng r(3);
             // Ten clicks 0.05 s apart fill the 0.5 s exactly, which keeps the rhythm even on
             // repeat.
             for (int k = 0; k < 10; ++k) {
                 s.noise(k * 0.05, 0.02, 0.5, 0.005, 0.4, r);
                 s.tone(k * 0.05, 0.02, 1200, 0.3, W::square, 0.001, 0.004);
             }
             s.normalize(0.55);
             return s;
         }},
        {"winning_loop",
         [] {
             Sound s(1.6);
             // Eight notes of 0.2 s fill the 1.6 s. The last one is still ringing at the end and
             // is cut there, under the short fade of writeWav().
             arpeggio(s, 0, {C5, E5, G5, E5, C5, E5, G5, C6}, 0.2, 0.3, W::square);
             s.normalize(0.6);
             return s;
         }},
        {"cling",
         [] {
             Sound s(0.6);
             coin(s, 0, 0.5);
             s.normalize(0.7);
             return s;
         }},
        {"coinsWonSFX",
         [] {
             Sound s(1.2);
             for (int k = 0; k < 6; ++k)
                 coin(s, k * 0.09, 0.4);
             s.normalize(0.75);
             return s;
         }},
        {"wheelStop_sfx",
         [] {
             Sound s(0.35);
             Rng r(4);
             s.tone(0, 0.3, 110, 0.7, W::sine, 0.002, 0.07, 70);
             s.noise(0, 0.08, 0.4, 0.02, 0.7, r);
             s.normalize(0.75);
             return s;
         }},
        {"match3_timeup",
         [] {
             Sound s(0.9);
             s.tone(0, 0.8, 220, 0.4, W::square, 0.01, 0.5, 200);
             s.tone(0, 0.8, 277, 0.3, W::square, 0.01, 0.5, 250);
             s.normalize(0.6);
             return s;
         }},
        {"match3_win",
         [] {
             Sound s(1.3);
             arpeggio(s, 0, {G4, C5, E5, G5, C6}, 0.1, 0.35, W::triangle);
             s.normalize();
             return s;
         }},
        {"match3_stone",
         [] {
             Sound s(0.25);
             Rng r(9);
             s.noise(0, 0.08, 0.5, 0.004, 0.05, r);
             s.tone(0, 0.12, 180, 0.5, W::sine, 0.002, 0.08);
             s.normalize(0.5);
             return s;
         }},
        {"match3_shatter",
         [] {
             Sound s(0.5);
             Rng r(5);
             s.noise(0, 0.45, 0.7, 0.09, 0.1, r);
             // Five short pings from 3000 to 5800 Hz, 40 ms apart, over the noise burst.
             for (int k = 0; k < 5; ++k)
                 s.tone(k * 0.04, 0.2, 3000 + 700 * k, 0.15, W::sine, 0.001, 0.03);
             s.normalize(0.7);
             return s;
         }},
        {"bonusRound",
         [] {
             Sound s(1.5);
             // The sweep from 300 to 900 Hz ends at 0.5, so the arpeggio from 0.45 overlaps its
             // last moments.
             s.tone(0, 0.5, 300, 0.25, W::saw, 0.01, 0, 900);
             arpeggio(s, 0.45, {C5, E5, G5, C6, E5 + 12}, 0.1, 0.35, W::triangle);
             s.normalize();
             return s;
         }},
        {"allFound",
         [] {
             Sound s(1.6);
             // The whole chord sounds at once and can add up to more than full scale while mixing;
             // normalize() brings it back.
             for (int n : {C5, E5, G5, C6}) {
                 s.tone(0, 1.4, note(n), 0.18, W::triangle, 0.01, 0.6);
                 chime(s, 0, note(n), 0.15);
             }
             s.normalize();
             return s;
         }},
        {"timesup",
         [] {
             Sound s(1.3);
             s.tone(0, 0.45, note(A4), 0.4, W::square, 0.01, 0.3);
             s.tone(0.45, 0.8, note(F4), 0.4, W::square, 0.01, 0.4);
             s.normalize(0.65);
             return s;
         }},
    };
    return table;
}

}  // namespace

// Copied from the map's keys on the first call and kept, so the reference stays valid.
const std::vector<std::string>& SoundBank::ids() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& [id, recipe] : recipes())
            out.push_back(id);
        return out;
    }();
    return list;
}

// The folder must already exist, as opening a file does not create it. A failed file throws and
// ends the run, leaving the later ids unwritten.
void SoundBank::write(const std::filesystem::path& folder) {
    for (const auto& [id, recipe] : recipes())
        recipe().writeWav(folder / (id + ".wav"));
}

}  // namespace contentgen
