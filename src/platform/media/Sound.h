#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

struct Mix_Chunk;

namespace platform::media {

/// A decoded sound (WAV, OGG and whatever else the mixer decodes), ready to play any number
/// of times at once. Without an audio device a sound decodes to silence and plays nothing.
class Sound {
    struct Made {};

public:
    /// Decodes a whole sound file held in memory; nothing and a log line when it is no sound.
    static std::shared_ptr<Sound> fromBytes(std::span<const uint8_t> bytes, std::string name);
    /// Reads and decodes a file by file address (a plain path names a file of the application
    /// folder); nothing and a log line when it is missing or no sound.
    static std::shared_ptr<Sound> load(std::string_view address);

    Sound(Made, std::shared_ptr<Mix_Chunk> chunk, std::string name, double lengthMs);

    const std::string& name() const { return name_; }
    /// Milliseconds; 0 without an audio device.
    double length() const { return lengthMs_; }

    /// Plays from startTime milliseconds, `loops` times back to back (0 and below play once,
    /// as 1 does; every repeat starts at startTime again). Nothing when there is no device,
    /// every mixing channel is busy or startTime lies at or past the end.
    std::shared_ptr<SoundChannel> play(double startTime = 0.0, int loops = 0,
                                       const SoundTransform& transform = {}) const;

private:
    std::shared_ptr<Mix_Chunk> chunkFrom(double startTime) const;

    std::shared_ptr<Mix_Chunk> chunk_;
    std::string name_;
    double lengthMs_;
};

}  // namespace platform::media
