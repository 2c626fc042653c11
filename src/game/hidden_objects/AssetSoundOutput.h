#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/hidden_objects/SoundOutput.h"
#include "platform/media/Sound.h"

namespace hidden_objects {

/// Plays the sounds of the engine's asset manager through the device's mixer; each sound is
/// decoded the first time it plays once its asset is loaded (a sound that cannot be decoded
/// stays silent). An id that has no sound once the assets are loaded says so in one log line.
class AssetSoundOutput : public SoundOutput {
public:
    std::shared_ptr<SoundChannel> play(const std::string& id, double volume, int loops) override;

private:
    std::shared_ptr<platform::media::Sound> sound(const std::string& id);

    std::map<std::string, std::shared_ptr<platform::media::Sound>> decoded_;
    std::set<std::string> reported_;
};

}  // namespace hidden_objects
