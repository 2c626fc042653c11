#pragma once

#include <filesystem>
#include <vector>

#include "Rng.h"

namespace contentgen {

/// A mono sound being synthesised: tones and noise with short envelopes mixed into a buffer,
/// written as 16-bit PCM WAV (the plainest format the sound library reads).
class Sound {
public:
    static constexpr int kRate = 44100;

    enum class Wave { sine, triangle, square, saw };

    /// A silent sound. With `looped`, anything that runs past the end wraps round to the start,
    /// so the end joins the start without a click.
    Sound(double seconds, bool looped = false);

    /// A tone from `start` for `length` seconds, gliding from `freq` to `freqEnd` (0: no glide),
    /// with a linear attack and an exponential decay of time constant `decay` (0: held, with a
    /// linear release of the same length as the attack).
    void tone(double start, double length, double freq, double amp, Wave wave = Wave::sine,
              double attack = 0.005, double decay = 0, double freqEnd = 0);
    /// Noise from `start`, smoothed by a one-pole low pass (`smooth` 0: white, near 1: dull).
    void noise(double start, double length, double amp, double decay, double smooth, Rng& rng);
    /// Scales to a peak of `peak` (full scale 1).
    void normalize(double peak = 0.85);
    void writeWav(const std::filesystem::path& file) const;

    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

private:
    void add(long index, double value);

    std::vector<double> samples_;
    bool looped_;
};

}  // namespace contentgen
