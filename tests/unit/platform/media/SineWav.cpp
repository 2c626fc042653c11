/*
 * Builds a WAV file in memory: a fixed 44-byte header, then 16-bit samples of a sine tone. The
 * sizes are worked out before the first byte is written, since the header states them ahead of the
 * samples.
 */
#include "SineWav.h"

#include <cmath>
#include <numbers>
#include <string>

namespace media_test {

namespace {
// Writes the lowest byte first, as RIFF is little-endian: 2204 in 4 bytes gives 9c 08 00 00.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void tag(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}
}  // namespace

std::vector<uint8_t> sineWav(int milliseconds, int sampleRate) {
    const uint32_t samples = static_cast<uint32_t>(sampleRate) * milliseconds / 1000;
    const uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    // Counts the bytes after this field: 50 ms gives 1102 samples, 2204 data bytes and 2240 here.
    put(out, 36 + dataBytes, 4);
    tag(out, "WAVEfmt ");
    put(out, 16, 4);                                     // format chunk size
    put(out, 1, 2);                                      // PCM
    put(out, 1, 2);                                      // mono
    put(out, static_cast<uint32_t>(sampleRate), 4);      // frames per second
    put(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    put(out, 2, 2);                                      // bytes per frame
    put(out, 16, 2);                                     // bits per sample
    tag(out, "data");
    put(out, dataBytes, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        double v = std::sin(2.0 * std::numbers::pi * 440.0 * i / sampleRate);
        // Going through int16_t keeps the two's complement bits of negative samples.
        put(out, static_cast<uint16_t>(static_cast<int16_t>(v * 12000)), 2);
    }
    return out;
}

}  // namespace media_test
