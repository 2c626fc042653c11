/*
 * Starts sounds through a replaceable output and keeps the channels of those that are later faded
 * or stopped. One-shot effects go through effect(), which drops the channel; the named loops go
 * through loop() and end in stop(). The menu music starts silent, and its volume is then raised by
 * a fade on the shared tween clock or set back to 0. The raw pointer inst is null until
 * getInstance() has run, and again after resetInstance().
 */
#include "game/hidden_objects/SoundManager.h"

#include "game/hidden_objects/AssetSoundOutput.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"

namespace hidden_objects {

using platform::tween::Tween;
using platform::tween::TweenProperty;
using platform::tween::TweenTarget;

namespace {
std::unique_ptr<SoundManager>& instance() {
    static std::unique_ptr<SoundManager> manager;
    return manager;
}

constexpr int kMenuLoops = 99999;
constexpr int kTicTacLoops = 999;
constexpr int kWheelLoops = 30;
// Counts the repeats after the first play, so 2 gives three plays in all.
constexpr int kWinningLoops = 2;
constexpr double kMenuFadeSeconds = 2;
}  // namespace

SoundManager::SoundManager() : output_(std::make_unique<AssetSoundOutput>()) {}

SoundManager& SoundManager::getInstance() {
    auto& m = instance();
    if (!m) {
        m.reset(new SoundManager());
        inst = m.get();
    }
    return *m;
}

void SoundManager::resetInstance() {
    auto& m = instance();
    // The fade is looked up by the channel's address, so it is removed while the channel is still
    // held.
    if (m && m->menuMusic)
        platform::tween::TweenClock::shared().killTweensOf(m->menuMusic.get());
    m.reset();
    inst = nullptr;
}

void SoundManager::setOutput(std::unique_ptr<SoundOutput> output) {
    output_ = std::move(output);
}

// The loop starts at volume 0 even with MUSIC_ON false, so a later playMenuSound() can fade in
// music that is already running.
void SoundManager::playMenuMusic() {
    menuMusic = output_->play("menuLoop", 0, kMenuLoops);
    if (MUSIC_ON)
        playMenuSound();
}

void SoundManager::playMenuSound() {
    if (!menuMusic)
        return;
    auto& clock = platform::tween::TweenClock::shared();
    clock.killTweensOf(menuMusic.get());
    // The accessors hold the channel weakly and so don't keep it alive; once it is gone they read
    // 0 and write nothing.
    std::weak_ptr<SoundChannel> channel = menuMusic;
    TweenProperty volume{[channel] {
                             auto c = channel.lock();
                             return c ? c->volume() : 0.0;
                         },
                         [channel](double v) {
                             if (auto c = channel.lock())
                                 c->setVolume(v);
                         },
                         menuMusicVolume};
    platform::tween::TweenVars vars;
    vars.ease = platform::tween::Ease::quadOut;
    Tween::to(TweenTarget::of(menuMusic), kMenuFadeSeconds, {volume}, vars);
}

void SoundManager::stopMenuSound() {
    if (!menuMusic)
        return;
    // The fade goes first, or its next step would raise the volume again. The loop itself plays
    // on, muted.
    platform::tween::TweenClock::shared().killTweensOf(menuMusic.get());
    menuMusic->setVolume(0);
}

void SoundManager::effect(const std::string& id, double volume) {
    if (SOUND_ON)
        output_->play(id, volume, 0);
}

void SoundManager::playClick() {
    effect("click", mediumVolume);
}
void SoundManager::playGameOverFail() {
    effect("gameOverFail", mediumVolume);
}
void SoundManager::playGameOverWon() {
    effect("gameOverWon", mediumVolume);
}
void SoundManager::playPickupSFX() {
    effect("pickup", lowVolume);
}
void SoundManager::playPickupWrongSFX() {
    effect("pickupWrong", lowVolume);
}
void SoundManager::playBlink() {
    effect("blink", lowVolume);
}

void SoundManager::playSFX(const std::string& id, std::optional<double> vol) {
    effect(id, vol.value_or(1.0));
}

// Does not look at SOUND_ON, so callers test it first. The result is null when the id is not
// loaded.
std::shared_ptr<SoundChannel> SoundManager::loop(const std::string& id, double volume, int loops) {
    return output_->play(id, volume, loops);
}

// Empties the caller's own field, so stopping twice, or after a start that gave null, does
// nothing.
void SoundManager::stop(std::shared_ptr<SoundChannel>& channel) {
    if (channel)
        channel->stop();
    channel.reset();
}

void SoundManager::playTicTac(double a_volume) {
    if (SOUND_ON)
        ticTacSFX = loop("tictac", a_volume, kTicTacLoops);
}

void SoundManager::stopTicTac() {
    stop(ticTacSFX);
}

void SoundManager::playWheelRotation() {
    if (SOUND_ON)
        wheelRotationSFX = loop("wheelRotation_sfx", 1, kWheelLoops);
}

void SoundManager::stopWheelRotationSFX() {
    stop(wheelRotationSFX);
}

void SoundManager::playWinningLoop() {
    if (SOUND_ON)
        winningLoopSFX = loop("winning_loop", highVolume, kWinningLoops);
}

void SoundManager::stopWiningLoop() {
    stop(winningLoopSFX);
}

}  // namespace hidden_objects
