#pragma once

#include "hidden_objects/SoundOutput.h"

namespace hidden_objects {

/// Plays the sounds of the engine's asset manager. Until the device's sound player is
/// wired in, a loaded sound gives a channel that keeps its volume and plays silently.
class AssetSoundOutput : public SoundOutput {
public:
    std::shared_ptr<SoundChannel> play(const std::string& id, double volume, int loops) override;
};

}  // namespace hidden_objects
