/*
 * Answers a play request with a channel that only remembers its volume, provided that the engine's
 * assets hold the sound.
 */
#include "hidden_objects/AssetSoundOutput.h"

#include "hidden_objects/Engine.h"

namespace hidden_objects {

namespace {
class SilentChannel : public SoundChannel {
public:
    explicit SilentChannel(double volume) : volume_(volume) {}
    double volume() const override { return volume_; }
    void setVolume(double volume) override { volume_ = volume; }
    void stop() override {}

private:
    double volume_;
};
}  // namespace

std::shared_ptr<SoundChannel> AssetSoundOutput::play(const std::string& id, double volume, int) {
    auto* engine = Engine::inst;
    // Null tells the caller that nothing was started: there is no engine, no asset manager or no
    // sound under this id. The loop count is not used.
    if (!engine || !engine->assets || !engine->assets->getSound(id))
        return nullptr;
    return std::make_shared<SilentChannel>(volume);
}

}  // namespace hidden_objects
