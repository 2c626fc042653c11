#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/hidden_objects/SoundOutput.h"

namespace hidden_objects {

/// Plays every sound of the game: the menu music loop with its fades, effects by sound id and
/// three loops that callers start and stop. SOUND_ON gates effects and loops, MUSIC_ON the
/// music; Root sets both.
class SoundManager {
public:
    static inline SoundManager* inst = nullptr;
    static constexpr double highVolume = 0.7;
    static constexpr double mediumVolume = 0.5;
    static constexpr double lowVolume = 0.3;
    static constexpr double menuMusicVolume = 0.4;

    /// The one instance, made on the first call; it plays through the engine's assets.
    static SoundManager& getInstance();
    /// Drops the instance (tests and a restarted run).
    static void resetInstance();
    /// Replaces where sounds are played (the device player, or a test's recorder).
    void setOutput(std::unique_ptr<SoundOutput> output);

    bool SOUND_ON = true;
    bool MUSIC_ON = true;
    std::shared_ptr<SoundChannel> menuMusic;

    void playMenuMusic();
    void playMenuSound();
    void stopMenuSound();
    void playClick();
    void playGameOverFail();
    void playGameOverWon();
    void playPickupSFX();
    void playPickupWrongSFX();
    void playBlink();
    /// Plays an effect once; full volume when none is given.
    void playSFX(const std::string& id, std::optional<double> vol = std::nullopt);
    void playTicTac(double a_volume = 1);
    void stopTicTac();
    void playWheelRotation();
    void stopWheelRotationSFX();
    void playWinningLoop();
    void stopWiningLoop();

private:
    SoundManager();
    void effect(const std::string& id, double volume);
    std::shared_ptr<SoundChannel> loop(const std::string& id, double volume, int loops);
    static void stop(std::shared_ptr<SoundChannel>& channel);

    std::unique_ptr<SoundOutput> output_;
    std::shared_ptr<SoundChannel> ticTacSFX;
    std::shared_ptr<SoundChannel> wheelRotationSFX;
    std::shared_ptr<SoundChannel> winningLoopSFX;
};

}  // namespace hidden_objects
