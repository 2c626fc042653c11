/*
 * Brings the started game to the campaign map for the map tests and offers ways to rebuild the map
 * and find objects in it. The map keeps some state in static members that outlive a screen, so
 * that state is reset both before and after a test. Tests that need other settings or saved
 * progress have to make them before calling openMap().
 */
#pragma once

#include <string>

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/screens/map/Map.h"
#include "game/hidden_objects/ui/buttons/MainMenuButton.h"
#include "platform/gpu/display/DisplayObjectContainer.h"
#include "platform/gpu/ui/SkinnedButton.h"
#include "ui/UiFixture.h"

namespace hidden_objects::testing_support {

/// The started game, with the campaign map reached from the main menu's "Play Campaign".
struct MapFixture : UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        // Remembered because tests switch the setting off, and it would otherwise carry over into
        // the next test.
        freeGame = Engine::isFreeGame;
        resetMapStatics();
    }
    void TearDown() override {
        Engine::isFreeGame = freeGame;
        resetMapStatics();
        UiFixture::TearDown();
    }
    static void resetMapStatics() {
        using screens::map::Map;
        Map::useStoredPos = Map::useShowPlayerProgress = false;
        Map::unlockedLevel = -1;
    }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
    /// Presses "Play Campaign" and waits for the map.
    screens::map::Map& openMap() {
        loop.runFor(3000);  // the menu's entrance
        // The button is triggered by its event rather than by a touch, so its place on the screen
        // does not matter.
        auto* menu =
            dynamic_cast<platform::gpu::DisplayObjectContainer*>(root()->currentScreen.get());
        auto* level = dynamic_cast<platform::gpu::DisplayObjectContainer*>(
            menu->getChildByName("buttonLevel"));
        auto* play = level
                         ? dynamic_cast<ui::buttons::MainMenuButton*>(level->getChildByName("play"))
                         : nullptr;
        EXPECT_NE(play, nullptr);
        if (play)
            play->skinned().dispatchEventWith(platform::gpu::ui::SkinnedButton::TRIGGERED);
        // Stops on the first frame on which the map is current, at most 600 frames later, so a
        // test can still see the token before its walk has ended.
        for (int i = 0; i < 600 && screen() != screens::map::Map::CLASS_NAME; ++i)
            loop.runFrames(1);
        return current<screens::map::Map>();
    }
    /// Builds the map anew, as a return from a level does.
    screens::map::Map& reopen() {
        // The event goes to whatever screen is current, so this also works from the map itself.
        root()->currentScreen->dispatchEventWith("levels", true);
        loop.runFor(200);
        return current<screens::map::Map>();
    }
    /// The first object of a name under a container, depth first.
    static platform::gpu::DisplayObject* find(platform::gpu::DisplayObjectContainer& in,
                                              const std::string& name) {
        for (const auto& child : in.children()) {
            // A child's own name is checked before its descendants, and the container passed in is
            // not checked itself. The result is a plain pointer, valid only while the display tree
            // keeps the object.
            if (child->name() == name)
                return child.get();
            if (auto* c = dynamic_cast<platform::gpu::DisplayObjectContainer*>(child.get()))
                if (auto* found = find(*c, name))
                    return found;
        }
        return nullptr;
    }

    bool freeGame = true;
};

}  // namespace hidden_objects::testing_support
