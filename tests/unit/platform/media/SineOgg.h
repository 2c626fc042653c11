#pragma once

#include <cstdint>
#include <vector>

namespace media_test {

/// A mono Ogg Vorbis file of a 440 Hz tone lasting the given milliseconds.
std::vector<uint8_t> sineOgg(int milliseconds, int sampleRate = 22050);

}  // namespace media_test
