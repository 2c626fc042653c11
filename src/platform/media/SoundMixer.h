#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/SoundTransform.h"
#include "platform/runtime/RunLoop.h"

struct Mix_Chunk;

namespace platform::media {

class SoundChannel;

/// One play on one mixing channel; the serial tells it from every other play of that channel.
struct PlayId {
    int channel = -1;
    uint64_t serial = 0;
};

/// The audio device and its mixing channels, opened once per process at first use. Without
/// a device every play is a silent no-op. Plays end on the audio thread; the mixer queues those
/// ends and hands them to their channels on the loop thread, at the start of each frame, from
/// a frame step that exists while plays are running.
///
/// The ends are not posted to the loop from the audio thread: a loop can be destroyed while
/// that thread runs, and nothing tells the thread so safely.
class SoundMixer {
public:
    static constexpr int kChannels = 32;

    /// The process's mixer. Never destroyed: sounds held by other statics end after it.
    static SoundMixer& shared();
    /// Makes the mixer open SDL's silent driver unless SDL_AUDIODRIVER names one; headless
    /// runs call it before the first sound.
    static void useSilentDriver();
    /// Whether the system offers sound output: a playback device among `devices` (the sound
    /// card nodes) or a sound server's socket in `runtimeDir`. Without one the mixer opens
    /// the silent driver, as the system's own driver would fail noisily.
    static bool hasSoundOutput(const std::filesystem::path& devices,
                               const std::filesystem::path& runtimeDir);

    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    bool available() const { return open_; }
    /// Bytes of decoded sound per millisecond in the device's format; 0 without a device.
    double bytesPerMs() const { return bytesPerMs_; }
    /// Bytes of one sample frame (all speakers) in the device's format.
    int frameBytes() const { return frameBytes_; }

    /// Starts a decoded chunk on a free channel, playing it `plays` times back to back (at
    /// least once). Nothing when every channel is busy or there is no device. The channel
    /// hears of the end unless it is gone by then.
    std::optional<PlayId> play(std::shared_ptr<Mix_Chunk> chunk, int plays,
                               const SoundTransform& transform, std::weak_ptr<SoundChannel> channel,
                               std::string codeFile = {});
    /// Applies a transform to a play that is still running; a finished play is left alone.
    void setTransform(PlayId id, const SoundTransform& transform);
    /// Ends a play that is still running; its channel is told nothing.
    void stop(PlayId id);
    /// Stops every running play that code of that file started (a module being unloaded);
    /// gives how many. Their channels stop as stop() does, without "soundComplete".
    int stopAllOf(const std::string& codeFile);
    /// The code file (the executable, a library or a module) that holds an address.
    static std::string codeFileOf(const void* address);

    /// Number of channels playing now.
    int busyChannels();

private:
    struct Pending {
        std::weak_ptr<SoundChannel> channel;
        int index = -1;
        std::string codeFile;
        // Keeps the samples alive until the audio thread is done with them.
        std::shared_ptr<Mix_Chunk> chunk;
    };

    SoundMixer();
    void open();
    static void onChannelFinished(int channel);
    void channelFinished(int channel);
    void deliverFinished();
    void followCurrentLoop();
    bool runs(PlayId id);
    std::optional<int> freeChannel();

    bool open_ = false;
    double bytesPerMs_ = 0.0;
    int frameBytes_ = 0;

    // Shared with the audio thread.
    std::mutex mutex_;
    std::array<uint64_t, kChannels> playing_{};  // serial of each channel's play, 0 when idle
    std::vector<uint64_t> finished_;

    // Loop thread only.
    uint64_t nextSerial_ = 1;
    std::map<uint64_t, Pending> pending_;
    runtime::RunLoop* loop_ = nullptr;
    runtime::LoopHandle step_;
    std::weak_ptr<const void> stepToken_;
};

}  // namespace platform::media
