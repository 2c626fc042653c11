/*
 * Starts the whole game in a scratch storage folder and lets a bench drive it frame by frame. The
 * constructor runs the loop until a first screen exists; after that openLevel() requests a level
 * and waitForPlay() runs frames and taps until play can begin. Time passes for the game only while
 * the loop is run, so each wait here runs frames instead of sleeping. Folders, screen size and
 * level choice live in process-wide state, so instances must follow one another, not overlap.
 */
#pragma once

// The game started for real on the null backend and a virtual clock, for the level benches.

#include <filesystem>
#include <memory>
#include <string>

#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/screens/Game.h"
#include "game/hidden_objects/ui/level/GamePanel.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchProcessor.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Screen.h"

namespace bench {

class BenchGame {
public:
    // A failed start isn't reported here: the caller has to test root() before using anything
    // else. The name picks the folder under the system's temporary directory, so benches running
    // side by side need different names.
    BenchGame(int width, int height, const std::string& appDir, const std::string& name)
        : storage_(std::filesystem::temp_directory_path() / name) {
        using namespace platform::runtime;
        // Saves left by a run that died before its destructor would change what a first run shows.
        std::filesystem::remove_all(storage_);
        Folders::configure(appDir, storage_, storage_ / "docs");
        Application::instance().setDescriptor(ApplicationDescriptor::load(
            std::filesystem::path(appDir) / ApplicationDescriptor::kFileName));
        auto& screen = Screen::current();
        // Set before the engine exists, so that start-up already sees the requested size.
        screen.width = screen.fullScreenWidth = screen.resolutionX = width;
        screen.height = screen.fullScreenHeight = screen.resolutionY = height;
        engine_ = std::make_unique<hidden_objects::Engine>();
        engine_->start("");
        // Gives up quietly after 600 frames.
        for (int i = 0; i < 600 && !(root() && root()->currentScreen); ++i)
            loop.runFrames(1);
    }
    ~BenchGame() {
        // The engine goes while the singletons it may use still exist; dropping those lets the
        // next BenchGame in the process start afresh.
        engine_.reset();
        hidden_objects::SoundManager::resetInstance();
        hidden_objects::LocalStorage::resetInstance();
        hidden_objects::Config::resetInstance();
        std::filesystem::remove_all(storage_);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    hidden_objects::Root* root() const { return hidden_objects::Root::inst; }
    hidden_objects::screens::Game* level() const {
        auto* r = root();
        // Null as well when another page is showing, which is how the waits below tell that the
        // level is up. The screen owns the object, so fetch it again after a page change.
        return r ? dynamic_cast<hidden_objects::screens::Game*>(r->currentScreen.get()) : nullptr;
    }
    /// Opens a free-play level the way level select does.
    void openLevel(int index, const std::string& difficulty, const std::string& mode) {
        // These are set before the page is requested, so the level finds them whenever it is
        // built.
        hidden_objects::Config::getInstance().levelsMapMode = false;
        hidden_objects::Root::DIFFICULTY = difficulty;
        hidden_objects::Root::GAME_PLAY_MODE = mode;
        hidden_objects::Root::CURRENT_GAME_LEVEL = index;
        root()->loadPageByID("game");
    }
    /// Waits until the level is built; then taps "Continue" on the first-run help's two steps
    /// and on the story panel when they stand before play; then waits until the targets'
    /// pop-in and flashes are over.
    bool waitForPlay() {
        for (int i = 0; i < 600 && !(level() && level()->gamePanel); ++i)
            loop.runFrames(1);
        if (!level() || !level()->gamePanel)
            return false;
        loop.runFor(1000);
        // A false from continuePast() ends the loop at once, so a level without help loses no time
        // here.
        for (int step = 0; step < 2 && continuePast("HelpOverlay"); ++step)
            loop.runFor(1200);
        loop.runFor(1000);
        continuePast("StoryOverlay");
        for (int i = 0; i < 600 && level() && level()->gamePanel->introAnimationInProgress(); ++i)
            loop.runFrames(1);
        loop.runFor(1500);
        // Looked up afresh because the waits above can run out: an overlay still up or an
        // unfinished intro gives false.
        return level() && !level()->getChildByName("HelpOverlay") &&
               !level()->getChildByName("StoryOverlay") &&
               !level()->gamePanel->introAnimationInProgress();
    }
    /// Taps "Continue" of the level's overlay of that name; false when none is up.
    bool continuePast(const std::string& name) {
        // Needs a level on screen, since level() is used unchecked.
        auto* overlay =
            dynamic_cast<hidden_objects::overlays::Overlay*>(level()->getChildByName(name));
        if (!overlay)
            return false;
        platform::gpu::DisplayObjectContainer* holder = overlay;
        if (overlay->content())
            holder = overlay->content();
        auto* button = holder->getChildByName("Continue");
        if (!button)
            return false;
        // The centre is what gets tapped: x 400 and width 200 give 500.
        const auto b = button->getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
        // Says that a tap was sent, not that the overlay closed.
        return true;
    }
    /// A finger put down and lifted at a stage point.
    void tap(double x, double y) {
        auto& touches = root()->stage()->touchProcessor();
        // Both phases carry the same id and point and arrive before the frame runs, so no movement
        // comes between them.
        touches.handleTouch(1, platform::gpu::TouchPhase::Began, x, y);
        touches.handleTouch(1, platform::gpu::TouchPhase::Ended, x, y);
        loop.runFrames(1);
    }

    // Declared ahead of the loop, which is initialised from it.
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    platform::runtime::RunLoop loop{clock};

private:
    std::filesystem::path storage_;
    std::unique_ptr<hidden_objects::Engine> engine_;
};

}  // namespace bench
