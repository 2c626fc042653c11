/*
 * Runs the game without a window for a test and clears up afterwards. The constructor sets the
 * folders, the screen size and the static state of Root before an engine exists, because the
 * engine is built only later. startGame then makes the engine and steps the run loop until a
 * screen is up, and root, screen and current read the running game from there.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "fakes/TempFolder.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Screen.h"

namespace hidden_objects::testing_support {

/// The game started headless on a virtual clock, over the application folder the build
/// writes, with a fresh save store.
struct StartupFixture : ::testing::Test {
    StartupFixture() {
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, dir / "storage", dir / "docs");
        auto& screen = platform::runtime::Screen::current();
        screen.width = screen.fullScreenWidth = screen.resolutionX = 480;
        screen.height = screen.fullScreenHeight = screen.resolutionY = 800;
        Root::TRAINING_MODE = false;
        Root::CURRENT_GAME_LEVEL = Root::CURRENT_MAP_LEVEL = Root::LEVELS_PLAYED = 0;
        Root::DIFFICULTY = Root::GAME_PLAY_MODE = "normal";
    }
    ~StartupFixture() override {
        // The destructor body runs before the members are destroyed, so the engine goes while the
        // loop, the clock and the folder still exist.
        engine.reset();
        SoundManager::resetInstance();
        LocalStorage::resetInstance();
        Config::resetInstance();
    }

    /// Starts the engine and runs until the first screen is up.
    void startGame() {
        engine = std::make_unique<Engine>();
        engine->start("");
        // The root and its screen appear on later turns of the loop. The limit of 300 frames turns
        // a start that never finishes into a failed assertion instead of an endless wait.
        for (int i = 0; i < 300 && !(root() && root()->currentScreen); ++i)
            loop.runFrames(1);
        ASSERT_NE(root(), nullptr);
        ASSERT_NE(root()->currentScreen, nullptr);
    }
    Root* root() const { return engine ? engine->app() : nullptr; }
    /// The class name of the screen shown.
    std::string screen() const {
        return root() && root()->currentScreen ? root()->currentScreen->className() : "";
    }
    template <class T>
    T& current() {
        auto* s = dynamic_cast<T*>(root()->currentScreen.get());
        EXPECT_NE(s, nullptr) << "the screen is " << screen();
        return *s;
    }

    fakes::TempFolder dir;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    // Built from clock, so it must stay declared below it.
    platform::runtime::RunLoop loop{clock};
    std::unique_ptr<Engine> engine;
};

}  // namespace hidden_objects::testing_support
