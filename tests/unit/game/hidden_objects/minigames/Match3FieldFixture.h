#pragma once

#include <optional>
#include <vector>

#include "../level/LevelFixture.h"
#include "game/hidden_objects/minigames/match3/Match3FieldHost.h"
#include "game/hidden_objects/minigames/match3/Match3PlayField.h"
#include "game/hidden_objects/minigames/match3/Match3PlayFieldPiece.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::minigames::match3 {

/// A play field on the null display with the shipped board art, driven by a stand-in screen
/// that counts what it is handed.
struct Match3FieldFixture : testing_support::LevelFixture, Match3FieldHost {
    Match3FieldFixture() {
        assets.enqueue("ui/match3Atlas.xml");
        assets.enqueue("ui/match3Atlas.png");
        assets.enqueue("ui/uiAtlas.xml");
        assets.enqueue("ui/uiAtlas.png");
        bool loaded = false;
        assets.loadQueue([&](double r) { loaded = r >= 1; });
        for (int i = 0; i < 400 && !loaded; ++i)
            loop.runFor(10);
        root().addChild(screenSprite);
    }
    ~Match3FieldFixture() override {
        screenSprite->removeFromParent(true);
        group.purge();
    }

    bool useCoins() const override { return coins; }
    void addPoints(int32_t amount) override { points += amount; }
    void gameover() override { ++gameovers; }
    platform::gpu::Point coinsTarget() const override { return {10, 10}; }
    platform::gpu::DisplayObjectContainer* screen() override { return screenSprite.get(); }
    platform::gpu::ClockGroup& clockGroup() override { return group; }

    /// Makes the field and puts it on the stage; the model is made then.
    Match3PlayField& start() {
        field = std::make_shared<Match3PlayField>(*this);
        screenSprite->addChild(field);
        return *field;
    }
    /// Runs frames of 1/60 s, noting each new state, until the predicate holds or the time
    /// runs out.
    template <class Until>
    void run(double seconds, Until until) {
        for (int i = 0; i < int(seconds * 60) && !until(); ++i) {
            loop.runFrames(1);
            field->update(1.0 / 60);
            if (states.empty() || states.back() != field->state())
                states.push_back(field->state());
        }
    }
    void run(double seconds) {
        run(seconds, [] { return false; });
    }
    void runUntilReady(double seconds = 10) {
        run(seconds, [this] {
            return field->state() == Match3PlayField::STATE_READY && field->busyCounter() == 0;
        });
    }
    /// Ends the countdown and lets the start board fall in.
    void settle() {
        run(3.2);
        run(3, [this] { return field->busyCounter() == 0; });
    }

    struct Cells {
        int x1, y1, x2, y2;
    };
    /// A neighbouring pair whose swap does or does not make a combo.
    std::optional<Cells> findSwap(bool makesCombo) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    if (x + dx > 6 || y + dy > 6)
                        continue;
                    Match3SwapLogic copy = *field->model();
                    copy.swapPlaces(copy.getPieceIdAt(x, y), copy.getPieceIdAt(x + dx, y + dy));
                    copy.check();
                    if (copy.combos.empty() != makesCombo)
                        return Cells{x, y, x + dx, y + dy};
                }
        return std::nullopt;
    }
    void tapCell(int x, int y) {
        auto c = field->cellCentre(x, y);
        field->mouseTouchDown(c.x, c.y);
        field->mouseTouchUp();
    }
    void swapCells(const Cells& c) {
        tapCell(c.x1, c.y1);
        tapCell(c.x2, c.y2);
    }

    bool coins = false;
    int points = 0;
    int gameovers = 0;
    platform::gpu::ClockGroup group{display->clock()};
    std::shared_ptr<platform::gpu::Sprite> screenSprite = std::make_shared<platform::gpu::Sprite>();
    std::shared_ptr<Match3PlayField> field;
    std::vector<int> states;
};

}  // namespace hidden_objects::minigames::match3
