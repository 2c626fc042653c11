/*
 * Follows one play from start to its end. The mixer makes the sound, while the position is worked
 * out from the time since construction. A play ends either through stop, silently, or through the
 * mixer's playEnded, which sends the event; whichever comes first clears playing_ and fixes the
 * end position, and the other then does nothing.
 */
#include "platform/media/SoundChannel.h"

#include <cmath>

namespace platform::media {

std::shared_ptr<SoundChannel> SoundChannel::start(std::shared_ptr<Mix_Chunk> chunk, double startMs,
                                                  double lengthMs, int loops,
                                                  const SoundTransform& transform,
                                                  std::string codeFile) {
    auto channel = std::make_shared<SoundChannel>(Made{}, startMs, lengthMs, transform);
    // The mixer takes the channel as a weak pointer, so the play does not keep it alive.
    auto id = SoundMixer::shared().play(std::move(chunk), loops, channel->transform_, channel,
                                        std::move(codeFile));
    if (!id)
        return nullptr;
    channel->id_ = *id;
    return channel;
}

SoundChannel::SoundChannel(Made, double startMs, double lengthMs, const SoundTransform& transform)
    : startMs_(startMs),
      lengthMs_(lengthMs),
      transform_(transform.clamped()),
      startedAt_(std::chrono::steady_clock::now()) {}

double SoundChannel::runningPosition() const {
    // The device plays in real time whatever clock the loop runs on.
    std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - startedAt_;
    // A repeat begins at startMs_ again, so one pass lasts only the rest: from 200 of 1000 ms a
    // pass is 800, and 1000 ms elapsed gives 200 + 200 = 400.
    double loopMs = lengthMs_ - startMs_;
    // fmod by zero would give NaN.
    if (loopMs <= 0)
        return startMs_;
    return startMs_ + std::fmod(elapsed.count(), loopMs);
}

double SoundChannel::position() const {
    return playing_ ? runningPosition() : endPosition_;
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform.clamped();
    if (playing_)
        SoundMixer::shared().setTransform(id_, transform_);
}

void SoundChannel::stop() {
    if (!playing_)
        return;
    endPosition_ = runningPosition();
    // Cleared before the mixer halts the play, so that the end it reports later finds playing_
    // false and sends no event.
    playing_ = false;
    SoundMixer::shared().stop(id_);
}

void SoundChannel::playEnded() {
    if (!playing_)
        return;
    // Settled before the event goes out, so a listener already sees the sound ended and its
    // position at the full length.
    playing_ = false;
    endPosition_ = lengthMs_;
    dispatchEventWith(SOUND_COMPLETE);
}

}  // namespace platform::media
