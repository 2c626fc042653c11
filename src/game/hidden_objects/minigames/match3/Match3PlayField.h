#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/hidden_objects/minigames/match3/Match3FieldHost.h"
#include "game/hidden_objects/minigames/match3/Match3PieceContext.h"
#include "game/hidden_objects/minigames/match3/Match3SwapLogic.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::minigames::match3 {

class Match3CountDown;
class Match3Particles;
class Match3PlayFieldPiece;
class Match3Timer;

/// The match-3 board as the player sees and touches it: the model, one piece on screen for
/// every model piece, touches, and a state machine that lets every piece come to rest before
/// the next rule step; the countdown, the 60-second timer and the time-up caption.
class Match3PlayField : public platform::gpu::Sprite, public Match3PieceContext {
public:
    static constexpr int STATE_INIT = 1;
    static constexpr int STATE_READY = 2;
    static constexpr int STATE_TIMEUP = 3;
    static constexpr int STATE_CHECKCOMBOS = 4;
    static constexpr int STATE_MOVEPIECES = 5;
    static constexpr int piecesHor = 7;
    static constexpr int piecesVer = 7;

    explicit Match3PlayField(Match3FieldHost& game);
    ~Match3PlayField() override;
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3PlayField";
    }

    /// The frame step, dt in seconds.
    void update(double dt);
    void dispose() override;

    /// Touches in play-field units (origin at the board's top-left corner).
    void mouseTouchDown(double x, double y);
    void mouseTouchMove(double x, double y);
    void mouseTouchUp();

    int state() const { return state_; }
    int busyCounter() const { return busyCounter_; }
    bool timesUp() const { return _timesUp; }
    double pieceSize() const { return pieceSize_; }
    Match3SwapLogic* model() { return logic_.get(); }
    Match3PlayFieldPiece* pieceById(int32_t id) const;
    /// The marked piece's id, or −1.
    int32_t selected() const { return selectedMouseDownPiece; }
    /// The cell centre of a cell, in play-field units.
    platform::gpu::Point cellCentre(int x, int y) const;

    // What the pieces use.
    double spriteScale() const override { return spriteScale_; }
    double fieldScale() const override { return scaleX(); }
    Match3Particles* particles() override { return particles_.get(); }
    platform::gpu::ClockGroup& clock() override { return game_.clockGroup(); }
    bool useCoins() const override { return game_.useCoins(); }
    platform::gpu::Point coinsScoreTargetPos() const override { return game_.coinsTarget(); }
    platform::gpu::DisplayObjectContainer* coinLayer() override { return game_.screen(); }
    void addPoints(int32_t amount) override { game_.addPoints(amount); }

    bool paused = true;
    bool playingTicTac = false;

private:
    void onAddedToStage();
    void onRemovedFromStage();
    void addPieces();
    Match3PlayFieldPiece* getPieceUnder(double x, double y) const;
    void swap();
    void swapBack();
    void onReady(const std::string& sound);
    void step();
    void removeCombos();
    void testGameEnd(double dt);
    void showHint(double dt);
    void checkMissedCombos(double dt);
    void onStartPlaying();
    void onHurryUp();
    void onTimesUp();
    void addHeaders();
    void onTouch(platform::events::Event& e);
    void select(Match3PlayFieldPiece* piece);
    void unselect();
    void centre(Match3PlayFieldPiece* piece);
    void startSwap(Match3PlayFieldPiece* marked, Match3PlayFieldPiece* touched);

    Match3FieldHost& game_;
    double pieceSize_ = 48;
    double spriteScale_ = 1;
    std::unique_ptr<Match3SwapLogic> logic_;
    std::vector<std::shared_ptr<Match3PlayFieldPiece>> pieces_;
    std::shared_ptr<platform::gpu::Sprite> flying_;
    std::shared_ptr<platform::gpu::Sprite> piecesSprite_;
    std::shared_ptr<Match3CountDown> countdown_;
    std::shared_ptr<Match3Particles> particles_;
    std::shared_ptr<Match3Timer> timer_;
    double timerY_ = 0;
    int state_ = -1;
    int busyCounter_ = 0;
    // Pieces are named by id: a removed piece is simply no longer found.
    int32_t selectedMouseDownPiece = -1;
    int32_t selectedPiece1 = -1;
    int32_t selectedPiece2 = -1;
    bool _isSwapMade = false;
    bool _isTouching = false;
    platform::gpu::Point dragStart_;
    std::optional<int> touchId_;
    bool _timesUp = false;
    double _timesUpWaitForPieces = 0;
    double _timeSinceLastCombo = 0;
    double missedComboCountdown_ = 1;
    double _lastFallingSoundTtl = 0;
    double _lastRemovingSoundTtl = 0;
    int32_t _lastHintPiece = -1;
    bool disposed_ = false;
    platform::events::ScopedListeners listeners_;
    platform::events::ScopedListeners stageListeners_;
};

}  // namespace hidden_objects::minigames::match3
