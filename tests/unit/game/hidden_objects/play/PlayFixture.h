/*
 * Base for tests that play a real level: it starts the game, opens a level through the router,
 * gets past the help and the intro overlay, and feeds taps to the stage. Taps use stage
 * coordinates, so helpers turn display objects into stage points first. Time moves only when a
 * helper runs the loop, so what a tap sets off may need a further run before it can be checked.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/hidden_objects/overlays/GameOverOverlay.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/LevelRules.h"
#include "game/hidden_objects/ui/level/SceneItem.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/Random.h"
#include "startup/StartupFixture.h"

namespace hidden_objects::testing_support {

/// The game started for real, a level opened through the router, and taps fed to the
/// stage where the player's fingers land.
struct PlayFixture : StartupFixture {
    void SetUp() override {
        // Seeded before the game starts, so that random choices made from the start onwards repeat
        // from run to run.
        platform::runtime::Random::seed(16);
        startGame();
    }

    // The mode is written to the config and applied to the root before the page loads, and
    // difficulty, play mode and level must also be set by then. The reference is to the screen
    // that is current now; do not use it after loading another page.
    screens::Game& openLevel(const std::string& difficulty, const std::string& mode, int level = 0,
                             bool campaign = false) {
        Config::getInstance().levelsMapMode = campaign;
        root()->updateFromConfig();
        Root::DIFFICULTY = difficulty;
        Root::GAME_PLAY_MODE = mode;
        Root::CURRENT_GAME_LEVEL = Root::CURRENT_MAP_LEVEL = level;
        root()->loadPageByID("game");
        run(3000);
        auto& game = current<screens::Game>();
        // The help goes first because the story waits for it. The intro is then passed if there is
        // one.
        passHelp(game);
        const char* intro = campaign ? "LevelDescriptionOverlay" : "StoryOverlay";
        if (game.getChildByName(intro))
            continuePast(game, intro);
        return game;
    }
    void run(double ms) { loop.runFor(ms); }
    void tap(platform::gpu::Point p) {
        auto& touches = root()->stage()->touchProcessor();
        // Touch down and up at the same point make a tap and not a drag. One frame then lets the
        // game react.
        touches.handleTouch(1, platform::gpu::TouchPhase::Began, p.x, p.y);
        touches.handleTouch(1, platform::gpu::TouchPhase::Ended, p.x, p.y);
        loop.runFrames(1);
    }
    static platform::gpu::Point centreOf(const ui::level::SceneItem& item) {
        auto b = item.gfx->getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    /// Taps the scene picture of every current target.
    void findAll(screens::Game& game) {
        // A copy of the list, because finding a target may change the panel's own list while the
        // loop is still going over it.
        auto targets = game.gamePanel->items2guess_arr;
        for (const auto& cell : targets) {
            tap(centreOf(*cell->sceneItem));
            run(400);
        }
    }
    /// Presses "Continue" on the named overlay of the level and waits until it has gone.
    void continuePast(screens::Game& game, const std::string& name, double after = 4000) {
        auto* overlay = dynamic_cast<overlays::Overlay*>(game.getChildByName(name));
        ASSERT_NE(overlay, nullptr) << name << " is up";
        run(1000);
        platform::gpu::DisplayObjectContainer* holder = overlay;
        // The button is a child of the content if the overlay has one, otherwise of the overlay
        // itself.
        if (overlay->content())
            holder = overlay->content();
        auto b = holder->getChildByName("Continue")->getBounds(nullptr);
        tap({b.x + b.width / 2, b.y + b.height / 2});
        run(after);
    }
    /// A fresh save store shows the first-run help: both its steps are continued.
    void passHelp(screens::Game& game) {
        // Stops early if the help is already gone, and after two steps in any case, so a help that
        // does not close cannot hang the test.
        for (int step = 0; step < 2 && game.getChildByName("HelpOverlay"); ++step)
            continuePast(game, "HelpOverlay", 300);
    }
    void continueToBonusRound(screens::Game& game) { continuePast(game, "BonusModeOverlay"); }
    /// A point on the picture that no current target's widened box covers.
    platform::gpu::Point emptySpot(screens::Game& game) {
        auto& c = *game.container;
        const auto area = c.getBounds(nullptr);
        // Tries points 4 apart, starting 2 inside the edge, row by row, and returns the first free
        // one in stage coordinates.
        for (double y = area.y + 2; y < area.y + area.height; y += 4) {
            for (double x = area.x + 2; x < area.x + area.width; x += 4) {
                // Undoes the container's offset and scale: x 110 with offset 10 and scale 2 gives
                // 50. It relies on one scale for both axes and on a parent that adds no shift of
                // its own.
                const platform::gpu::Point local{(x - c.x()) / c.scaleX(),
                                                 (y - c.y()) / c.scaleX()};
                bool covered = false;
                for (const auto& item : game.sceneItems_arr) {
                    // Passes over items without a picture, items whose picture has left the
                    // container, and items that are not wanted now. A tap on any of these does not
                    // count as a hit on a target.
                    if (!item->gfx || item->gfx->parent() != &c ||
                        !game.gamePanel->isCorrect(*item))
                        continue;
                    // The minimum side is raised by 2, which keeps the chosen point a little clear
                    // of the real box of a small item.
                    auto box = ui::level::hitBox(item->gfx->getBounds(&c), game.minHitSize + 2);
                    covered = covered || ui::level::hitBoxContains(box, local);
                }
                if (!covered)
                    return {x, y};
            }
        }
        // Marks the test as failed but does not stop it; the caller goes on with a default point.
        ADD_FAILURE() << "no free spot on the picture";
        return {};
    }
};

}  // namespace hidden_objects::testing_support
