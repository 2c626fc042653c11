#include "game/hidden_objects/AssetSoundOutput.h"

#include "game/hidden_objects/Engine.h"
#include "platform/media/SoundChannel.h"
#include "platform/runtime/Log.h"

namespace hidden_objects {

namespace {
class MixerChannel : public SoundChannel {
public:
    explicit MixerChannel(std::shared_ptr<platform::media::SoundChannel> channel)
        : channel_(std::move(channel)) {}
    double volume() const override { return channel_->soundTransform().volume; }
    void setVolume(double volume) override {
        auto transform = channel_->soundTransform();
        transform.volume = volume;
        channel_->setSoundTransform(transform);
    }
    void stop() override { channel_->stop(); }

private:
    std::shared_ptr<platform::media::SoundChannel> channel_;
};
}  // namespace

std::shared_ptr<platform::media::Sound> AssetSoundOutput::sound(const std::string& id) {
    if (auto it = decoded_.find(id); it != decoded_.end())
        return it->second;
    auto* engine = Engine::inst;
    auto asset = engine && engine->assets ? engine->assets->getSound(id) : nullptr;
    // A sound whose asset is not loaded yet is looked up again next time; one that is not
    // there once everything is loaded is unknown.
    if (!asset) {
        const bool loaded = engine && engine->assets && !engine->assets->isLoading() &&
                            engine->assets->numQueuedAssets() == 0;
        if (loaded && reported_.insert(id).second)
            platform::runtime::Log::debug("SoundManager: no sound \"" + id + "\"");
        return nullptr;
    }
    // The decoder logs why a sound cannot be used, naming its file.
    auto decoded = platform::media::Sound::fromBytes(asset->bytes, asset->file.string());
    decoded_[id] = decoded;
    return decoded;
}

std::shared_ptr<SoundChannel> AssetSoundOutput::play(const std::string& id, double volume,
                                                     int loops) {
    auto s = sound(id);
    if (!s)
        return nullptr;
    platform::media::SoundTransform transform;
    transform.volume = volume;
    auto channel = s->play(0, loops, transform);
    return channel ? std::make_shared<MixerChannel>(std::move(channel)) : nullptr;
}

}  // namespace hidden_objects
