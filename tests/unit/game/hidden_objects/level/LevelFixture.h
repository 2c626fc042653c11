/*
 * Builds the surroundings that level tests run in and puts the game's static state to known values
 * before each test, then clears it afterwards. Time passes only when a test runs the loop, so
 * animations and timers can be checked at exact moments. Pictures must be added before the objects
 * that look them up are made.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fakes/TempFolder.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/gpu/GpuRuntime.h"
#include "platform/gpu/assets/AssetManager.h"
#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/render/NullRenderBackend.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RunLoop.h"

namespace hidden_objects::testing_support {

/// A GPU display on the null backend and a virtual clock, a save store in a fresh folder,
/// and an asset manager of our own as the router's, holding the pictures a test adds.
struct LevelFixture : ::testing::Test {
    explicit LevelFixture(double width = 480, double height = 800) {
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, dir / "storage", dir / "docs");
        display = std::make_unique<platform::gpu::GpuRuntime>(
            [] { return std::make_shared<platform::gpu::Sprite>(); },
            platform::gpu::Rectangle{0, 0, width, height}, width, height,
            std::make_unique<platform::gpu::NullRenderBackend>());
        display->start();
        loop.runFrames(2);
        // Root keeps a bare pointer to a member of this fixture, so the destructor must clear it
        // before the member goes.
        Root::assets = &assets;
        Root::DIFFICULTY = Root::DIFFICULTY_NORMAL;
        Root::GAME_PLAY_MODE = Root::GAME_MODE_NORMAL;
        Root::TRAINING_MODE = false;
        Engine::SCALE = width / Engine::DESIGN_WIDTH;
        platform::runtime::Random::seed(15);
    }
    ~LevelFixture() override {
        // The destructor body runs before any member is destroyed, so the singletons are dropped
        // while the loop, the display and the folder still exist. Without these resets, one test's
        // saves and settings would reach the next.
        Root::assets = nullptr;
        Engine::SCALE = 1;
        LocalStorage::resetInstance();
        SoundManager::resetInstance();
        Config::resetInstance();
    }

    /// A plain picture of the given size under a name.
    std::shared_ptr<platform::gpu::Texture> addPicture(const std::string& name, int w, int h) {
        auto texture =
            platform::gpu::Texture::fromPixelBuffer(platform::media::PixelBuffer(w, h, 0xFF808080));
        assets.addTexture(name, texture);
        return texture;
    }
    platform::gpu::Stage& stage() { return display->stage(); }
    platform::gpu::DisplayObjectContainer& root() {
        // The cast is unchecked; it holds because the factory given to GpuRuntime makes the root a
        // Sprite.
        return *static_cast<platform::gpu::DisplayObjectContainer*>(display->root());
    }
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }
    void runSeconds(double s) { loop.runFor(s * 1000); }

    // Declaration order matters: the loop is built from the clock, so the clock comes first.
    // Destruction runs in reverse, so assets and display go before the loop, and the folder goes
    // last.
    fakes::TempFolder dir;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    platform::runtime::RunLoop loop{clock};
    std::unique_ptr<platform::gpu::GpuRuntime> display;
    platform::gpu::assets::AssetManager assets{HO_TEST_APP_DIR};
};

}  // namespace hidden_objects::testing_support
