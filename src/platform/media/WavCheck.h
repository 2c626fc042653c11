#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::media {

/// A check of a RIFF WAVE file's structure before it is decoded. The decoder turns a file whose
/// chunks claim more bytes than it holds, or whose format makes no sense, into an empty sound
/// without a word; such files are refused here with the reason.
class WavCheck {
public:
    /// True for bytes that start as a RIFF WAVE file.
    static bool isWav(std::span<const uint8_t> bytes);
    /// The fault of a WAVE file: empty when its format chunk is sound and its data chunk lies
    /// whole inside the bytes.
    static std::string fault(std::span<const uint8_t> bytes);
};

}  // namespace platform::media
