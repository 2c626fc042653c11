#pragma once

#include <memory>
#include <string>

namespace hidden_objects {

/// One playing sound, as the sound manager holds it.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void stop() = 0;
};

/// Where the sound manager's sounds are played. The engine installs the device's player;
/// tests install a recording one.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    /// Starts a loaded sound from its beginning, repeated `loops` times after the first
    /// play; null when no sound of that id is loaded.
    virtual std::shared_ptr<SoundChannel> play(const std::string& id, double volume, int loops) = 0;
};

}  // namespace hidden_objects
