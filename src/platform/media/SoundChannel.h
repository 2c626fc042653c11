#pragma once

#include <chrono>
#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/SoundTransform.h"

struct Mix_Chunk;

namespace platform::media {

/// One playing sound. Its volume and pan may change while it plays (a tween can fade it);
/// it sends "soundComplete" on the loop thread when the sound has played to its end, never
/// after stop(). Letting go of the channel leaves the sound playing to its end, unheard of.
class SoundChannel : public events::EventDispatcher {
    struct Made {};

public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    /// Starts a decoded chunk from startMs; nothing when no mixing channel is free.
    /// `codeFile` is the code file whose code asked for the play (see SoundMixer).
    static std::shared_ptr<SoundChannel> start(std::shared_ptr<Mix_Chunk> chunk, double startMs,
                                               double lengthMs, int loops,
                                               const SoundTransform& transform,
                                               std::string codeFile = {});

    SoundChannel(Made, double startMs, double lengthMs, const SoundTransform& transform);

    /// Milliseconds into the sound; it stays where it was once the sound ended or stopped.
    double position() const;
    const SoundTransform& soundTransform() const { return transform_; }
    /// Takes effect at once on a playing sound; values are held inside their ranges.
    void setSoundTransform(const SoundTransform& transform);
    /// Ends the sound at once, without "soundComplete"; nothing once it has ended.
    void stop();
    bool playing() const { return playing_; }

private:
    friend class SoundMixer;
    /// The mixer's report that the play ended (by itself or after stop()).
    void playEnded();
    double runningPosition() const;

    PlayId id_;
    double startMs_;
    double lengthMs_;
    SoundTransform transform_;
    bool playing_ = true;
    double endPosition_ = 0.0;
    std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace platform::media
