/*
 * Adds a scene container, a panel layer and a list of scene items to the level fixture, for tests
 * of the guess panel and its cells. A test calls addItems, then panelWith, which builds the panel
 * and hands it the items; makePanel alone leaves it unfilled. The panel's callbacks only raise
 * counters, which tests read afterwards.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "game/hidden_objects/ui/level/SceneItem.h"

namespace hidden_objects::testing_support {

/// A scene of items with pictures in a container and a panel band under it, 480 x 800.
struct PanelFixture : LevelFixture {
    PanelFixture() {
        root().addChild(container);
        root().addChild(panelGFX);
        screens::Game::NUM_LEVELS = 40;
        Engine::isFreeGame = true;
    }
    ~PanelFixture() override {
        // The panel goes first, while the layers, the items and the counters its callbacks write
        // to still exist.
        panel.reset();
        Root::TRAINING_MODE = false;
    }

    /// Adds items named <prefix>0, <prefix>1, ... of one type, with pictures unless told.
    void addItems(int n, const std::string& type, const std::string& prefix,
                  bool withPictures = true) {
        for (int i = 0; i < n; ++i) {
            const std::string name = prefix + std::to_string(i);
            // The picture has to be registered before the item is made, because SceneItem looks
            // for it on construction and otherwise marks itself as missing its texture.
            if (withPictures)
                addPicture(name, 30, 20);
            // Items stand 10 units apart on the top edge, so item 3 is at x = 30. Numbering
            // restarts at 0 in each call, so use a new prefix to keep names unique.
            items.push_back(std::make_shared<ui::level::SceneItem>(
                nullptr, container, nullptr, 1, name, 10.0 * i, 0, type, type == "normal", 0));
        }
    }
    ui::level::GamePanel& makePanel(const std::string& mode = "normal") {
        // The band fills the bottom quarter of the screen, from y = 600 to 800.
        panel = std::make_unique<ui::level::GamePanel>(
            panelGFX, platform::gpu::Rectangle{0, 600, 480, 200}, 9, mode, 480, 800,
            [this] { ++hints; }, [this] { ++menus; }, [this] { ++timeOuts; },
            [this] { ++goodJobs; });
        // Set before any items are added, so the end of the intro animation is counted.
        panel->onGuessAnimationFinished = [this] { ++introEnds; };
        return *panel;
    }
    ui::level::GamePanel& panelWith(const std::string& mode = "normal") {
        makePanel(mode);
        panel->addGuessItems(items);
        return *panel;
    }
    // Needs a panel already made; names come in the order of its cells.
    std::vector<std::string> targetNames() const {
        std::vector<std::string> out;
        for (auto& cell : panel->items2guess_arr)
            out.push_back(cell->name());
        return out;
    }

    std::shared_ptr<platform::gpu::Sprite> container = std::make_shared<platform::gpu::Sprite>();
    std::shared_ptr<platform::gpu::Sprite> panelGFX = std::make_shared<platform::gpu::Sprite>();
    std::vector<std::shared_ptr<ui::level::SceneItem>> items;
    std::unique_ptr<ui::level::GamePanel> panel;
    int hints = 0, menus = 0, timeOuts = 0, goodJobs = 0, introEnds = 0;
};

}  // namespace hidden_objects::testing_support
