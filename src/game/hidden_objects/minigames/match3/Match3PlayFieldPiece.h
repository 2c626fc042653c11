#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/hidden_objects/minigames/match3/Match3PieceContext.h"
#include "game/hidden_objects/utils/BezierSegment.h"
#include "platform/gpu/anim/FrameClip.h"
#include "platform/gpu/display/Sprite.h"

namespace hidden_objects::minigames::match3 {

/// One gem or coin on the board: it falls, swaps, wiggles as a hint, shows its selection,
/// sparkles, and flies out when removed. It sends "BUSY" when it leaves rest and "READY"
/// (with a sound id, "match3_stone" after a fall) when it comes back, in turn.
class Match3PlayFieldPiece : public platform::gpu::Sprite {
public:
    static constexpr const char* EVENT_BUSY = "BUSY";
    static constexpr const char* EVENT_READY = "READY";
    static constexpr int32_t COIN = 0;

    /// Made through create, which also schedules the first sparkle.
    Match3PlayFieldPiece(double x, double startY, double endY, int32_t item, int32_t id,
                         Match3PieceContext& game);
    static std::shared_ptr<Match3PlayFieldPiece> create(double x, double startY, double endY,
                                                        int32_t item, int32_t id,
                                                        Match3PieceContext& game);
    ~Match3PlayFieldPiece() override;
    std::string className() const override {
        return "hidden_objects.minigames.match3.Match3PlayFieldPiece";
    }

    /// Falls after delay seconds when not at its target height.
    void start(double delay = 0);
    void fallTo(double y);
    void swapTo(double x, double y, bool upperPiece);
    void startWiggle(double seconds);
    void markAsSelected();
    void unmarkAsSelected();
    void update(double dt);
    void remove(double delay = 0, bool force = false, int32_t multiplier = 0);
    void dispose() override;

    double bezierT() const { return bezierT_; }
    void setBezierT(double t);
    bool wiggling() const { return wiggling_; }
    int shownFrame() const { return clip_->currentFrame(); }

    int32_t id;
    int32_t _item;
    bool isBusy = false;
    double targetX;
    double targetY;

private:
    enum class Motion { None, Waiting, Falling, Swapping };

    void setBusy();
    void setReady(const std::string& sound);
    void mainLoop_falling(double dt);
    void mainLoop_swapping(double dt);
    void stopWiggle();
    void scheduleSparkle();
    void sparkle();
    void raise();
    void flyOut(double delay);
    void showMultiplier();
    void destroy();

    Match3PieceContext& game_;
    std::shared_ptr<platform::gpu::FrameClip> clip_;
    double speed_ = 0;
    double maxFallSpeed_;
    double maxSwapSpeed_;
    double wait_ = 0;
    Motion motion_ = Motion::None;
    char direction_ = 'd';
    double framePos_ = 9;
    double frameSpeed_ = 20;
    double wiggleLeft_ = 0;
    bool wiggling_ = false;
    int32_t _multiplier = 0;
    double flightTime_ = 0;
    std::optional<utils::BezierSegment> curve_;
    double bezierT_ = 0;
    bool destroyed_ = false;
};

}  // namespace hidden_objects::minigames::match3
