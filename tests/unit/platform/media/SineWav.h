#pragma once

#include <cstdint>
#include <vector>

namespace media_test {

/// A mono 16-bit PCM WAV file of a 440 Hz tone lasting the given milliseconds.
std::vector<uint8_t> sineWav(int milliseconds, int sampleRate = 22050);

}  // namespace media_test
