#include "platform/media/SoundMixer.h"

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/media/SoundChannel.h"
#include "platform/runtime/Log.h"

namespace platform::media {

using runtime::Log;

namespace {
constexpr int kFrequency = 44100;
constexpr int kSpeakers = 2;
constexpr int kChunkFrames = 1024;

SoundMixer* sharedMixer = nullptr;
bool silentDriverWanted = false;

/// True when the machine has nowhere to play sounds; SDL's own drivers would then print their
/// failures before the mixer could say anything.
bool noSoundDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (std::getenv("PULSE_SERVER"))
        return false;
    return !SoundMixer::hasSoundOutput("/dev/snd", runtimeDir ? runtimeDir : "");
#else
    return false;
#endif
}

/// True when sounds should go to SDL's silent driver: asked for, or there is nowhere to play
/// them (said once). A driver named in the environment always wins.
bool silentDriver() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen)
        return false;
    if (silentDriverWanted)
        return true;
    if (!noSoundDevice())
        return false;
    Log::debug("SoundMixer: this machine has no sound device; sounds are off");
    return true;
}

Uint8 speakerLevel(double level) {
    return static_cast<Uint8>(std::lround(level * 255.0));
}
}  // namespace

SoundMixer& SoundMixer::shared() {
    // Never destroyed: the audio thread and sounds kept by other statics may outlive exit.
    static SoundMixer* mixer = [] {
        auto* m = new SoundMixer();
        sharedMixer = m;
        m->open();
        return m;
    }();
    return *mixer;
}

SoundMixer::SoundMixer() = default;

void SoundMixer::useSilentDriver() {
    silentDriverWanted = true;
}

bool SoundMixer::hasSoundOutput(const std::filesystem::path& devices,
                                const std::filesystem::path& runtimeDir) {
    std::error_code ec;
    if (!runtimeDir.empty() && (std::filesystem::exists(runtimeDir / "pulse" / "native", ec) ||
                                std::filesystem::exists(runtimeDir / "pipewire-0", ec)))
        return true;
    // Playback nodes are named pcmC<card>D<device>p.
    for (const auto& entry : std::filesystem::directory_iterator(devices, ec)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with("p"))
            return true;
    }
    return false;
}

void SoundMixer::open() {
    if (silentDriver())
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::debug(std::string("SoundMixer: no audio device, sounds are silent: ") +
                   SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kSpeakers, kChunkFrames) != 0) {
        Log::debug(std::string("SoundMixer: cannot open the audio device, sounds are silent: ") +
                   Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    int speakers = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &speakers);
    frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * speakers;
    bytesPerMs_ = frameBytes_ * frequency / 1000.0;
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&SoundMixer::onChannelFinished);
    open_ = true;
}

std::optional<int> SoundMixer::freeChannel() {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kChannels; ++i) {
        if (playing_[i] == 0)
            return i;
    }
    return std::nullopt;
}

std::optional<PlayId> SoundMixer::play(std::shared_ptr<Mix_Chunk> chunk, int plays,
                                       const SoundTransform& transform,
                                       std::weak_ptr<SoundChannel> channel, std::string codeFile) {
    if (!open_ || !chunk)
        return std::nullopt;
    followCurrentLoop();
    // A channel counts as free only once its last end has been reported, so no stale end
    // can be taken for this play's.
    auto index = freeChannel();
    if (!index)
        return std::nullopt;
    PlayId id{*index, nextSerial_++};
    {
        std::lock_guard lock(mutex_);
        playing_[id.channel] = id.serial;
    }
    // Set before the first samples are mixed; only the loop thread starts plays, so the
    // channel stays ours between here and the start.
    setTransform(id, transform);
    if (Mix_PlayChannel(id.channel, chunk.get(), std::max(plays, 1) - 1) < 0) {
        Log::debug(std::string("SoundMixer: cannot play: ") + Mix_GetError());
        std::lock_guard lock(mutex_);
        playing_[id.channel] = 0;
        return std::nullopt;
    }
    pending_[id.serial] = {std::move(channel), id.channel, std::move(codeFile), std::move(chunk)};
    return id;
}

bool SoundMixer::runs(PlayId id) {
    std::lock_guard lock(mutex_);
    return id.channel >= 0 && id.channel < kChannels && playing_[id.channel] == id.serial;
}

void SoundMixer::setTransform(PlayId id, const SoundTransform& transform) {
    if (!runs(id))
        return;
    auto t = transform.clamped();
    Mix_Volume(id.channel, static_cast<int>(std::lround(t.volume * MIX_MAX_VOLUME)));
    double left = t.pan > 0 ? 1.0 - t.pan : 1.0;
    double right = t.pan < 0 ? 1.0 + t.pan : 1.0;
    Mix_SetPanning(id.channel, speakerLevel(left), speakerLevel(right));
}

void SoundMixer::stop(PlayId id) {
    // Halting reports the end at once, on this thread; its channel has already let go.
    if (runs(id))
        Mix_HaltChannel(id.channel);
}

int SoundMixer::stopAllOf(const std::string& codeFile) {
    std::vector<std::pair<PlayId, std::shared_ptr<SoundChannel>>> theirs;
    for (const auto& [serial, p] : pending_)
        if (!codeFile.empty() && p.codeFile == codeFile)
            theirs.push_back({PlayId{p.index, serial}, p.channel.lock()});
    int stopped = 0;
    for (const auto& [id, channel] : theirs) {
        if (!runs(id))
            continue;
        if (channel)
            channel->stop();
        else
            stop(id);
        ++stopped;
    }
    return stopped;
}

std::string SoundMixer::codeFileOf(const void* address) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    return info.dli_fname;
}

int SoundMixer::busyChannels() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(playing_.begin(), playing_.end(),
                                          [](uint64_t serial) { return serial != 0; }));
}

void SoundMixer::onChannelFinished(int channel) {
    if (sharedMixer)
        sharedMixer->channelFinished(channel);
}

void SoundMixer::channelFinished(int channel) {
    std::lock_guard lock(mutex_);
    if (channel < 0 || channel >= kChannels || playing_[channel] == 0)
        return;
    finished_.push_back(playing_[channel]);
    playing_[channel] = 0;
}

void SoundMixer::deliverFinished() {
    std::vector<uint64_t> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (uint64_t serial : done) {
        auto it = pending_.find(serial);
        if (it == pending_.end())
            continue;
        auto channel = it->second.channel.lock();
        pending_.erase(it);
        // A listener may start or stop sounds; nothing of the loop is held across the call.
        if (channel)
            channel->playEnded();
    }
    // The loop carries the step only while something plays.
    if (pending_.empty()) {
        step_.cancel();
        stepToken_.reset();
    }
}

void SoundMixer::followCurrentLoop() {
    auto* loop = runtime::RunLoop::current();
    if (loop == loop_ && !stepToken_.expired())
        return;
    step_.cancel();
    loop_ = loop;
    if (!loop)
        return;
    // The token lives inside the loop's frame step, so it expires with that loop.
    auto token = std::make_shared<char>();
    stepToken_ = token;
    step_ = loop->addFrameStep(runtime::FramePhase::Input,
                               [this, token](double) { deliverFinished(); });
}

}  // namespace platform::media
