/*
 * Mixes sounds sample by sample into a buffer of doubles and saves them as WAV. Tones and noise
 * shape each sample with an envelope and pass it to add(), the one place that wraps or drops
 * samples outside the buffer. Nothing limits the sum while mixing, so normalize() belongs after
 * the last tone and before writeWav(), which cuts off whatever is still above full scale.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace contentgen {

namespace {

// The phase counts cycles, not radians, and only its fraction matters. The triangle, for instance,
// starts at 1 - 4 * 0.5 = -1 and peaks at 1 halfway through.
double waveAt(Sound::Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Sound::Wave::sine:
            return std::sin(2 * std::numbers::pi * p);
        case Sound::Wave::triangle:
            return 1 - 4 * std::abs(p - 0.5);
        case Sound::Wave::square:
            return p < 0.5 ? 0.7 : -0.7;
        case Sound::Wave::saw:
            return 2 * p - 1;
    }
    return 0;
}

// WAV numbers are stored low byte first; writing byte by byte gives that order on any machine.
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Sound::Sound(double seconds, bool looped)
    : samples_(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), looped_(looped) {}

void Sound::add(long index, double value) {
    const long n = static_cast<long>(samples_.size());
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again: with n = 100, index -1 becomes 99. A looped sound needs at least one sample, or this
    // divides by zero.
    if (looped_)
        index = ((index % n) + n) % n;
    if (index >= 0 && index < n)
        samples_[static_cast<size_t>(index)] += value;
}

void Sound::tone(double start, double length, double freq, double amp, Wave wave, double attack,
                 double decay, double freqEnd) {
    const long first = std::lround(start * kRate), count = std::lround(length * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = freqEnd > 0 ? freq + (freqEnd - freq) * t / length : freq;
        // The phase is summed step by step because the frequency may glide; computing it as f * t
        // would make the pitch run past freqEnd.
        phase += f / kRate;
        double env = attack > 0 ? std::min(1.0, t / attack) : 1;
        // A held tone fades out over its attack time, but over 10 ms at least: an attack of 0.005
        // still gets a release of 0.01.
        if (decay > 0)
            env *= std::exp(-t / decay);
        else
            env *= std::clamp((length - t) / std::max(attack, 0.01), 0.0, 1.0);
        // Every sound ends on silence: a 5 ms fade at the very end removes the last click.
        env *= std::clamp((length - t) / 0.005, 0.0, 1.0);
        add(first + i, amp * env * waveAt(wave, phase));
    }
}

void Sound::noise(double start, double length, double amp, double decay, double smooth, Rng& rng) {
    const long first = std::lround(start * kRate), count = std::lround(length * kRate);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Each sample keeps the share `smooth` of the previous value, so 0.7 lets in only 0.3 of
        // the new random one. This also lowers the level, which the factor 3 below offsets.
        low = low * smooth + (rng.range(-1, 1)) * (1 - smooth);
        double env = std::min(1.0, t / 0.002) * std::exp(-t / decay);
        env *= std::clamp((length - t) / 0.005, 0.0, 1.0);
        add(first + i, amp * env * low * (smooth > 0 ? 3 : 1));
    }
}

void Sound::normalize(double peak) {
    double m = 0;
    for (double s : samples_)
        m = std::max(m, std::abs(s));
    // A silent buffer is left alone, as its peak of 0 cannot be scaled. Quiet sounds are raised
    // just as loud ones are lowered.
    if (m > 0)
        for (double& s : samples_)
            s *= peak / m;
}

void Sound::writeWav(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    const uint32_t bytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // Length of the format fields that follow: PCM, channels, sample rate, bytes per second, bytes
    // per frame and bits per sample.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    // The fade covers 441 samples, falling from 441/442 to 1/442. A looped sound gets none,
    // because it would leave a dip at the join.
    const size_t n = samples_.size(), fade = looped_ ? 0 : std::min<size_t>(n, kRate / 100);
    for (size_t k = 0; k < n; ++k) {
        // A note cut short by the end of the buffer would click: the last 10 ms fade out.
        const double s =
            samples_[k] * (k + fade >= n ? static_cast<double>(n - k) / (fade + 1) : 1.0);
        // Clamping comes before the cast, so 1.2 is stored as 32767 instead of wrapping to a
        // negative value.
        put16(out, static_cast<uint16_t>(
                       static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767))));
    }
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace contentgen
