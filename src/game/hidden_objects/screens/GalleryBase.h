#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/ui/ProgressBar.h"
#include "game/hidden_objects/ui/ShadowTextField.h"
#include "platform/gesture/SwipeRecogniser.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/anim/DelayedCall.h"

namespace hidden_objects::screens {

/// What the galleries share: one picture at a time in a holder, loaded through the asset
/// manager under a loading bar and sliding in from the side it is stepped towards; the
/// arrows, a swipe and the menu button; a missing or unreadable picture skipped with one
/// log line.
class GalleryBase : public MenuScreen {
public:
    static constexpr double SLIDE_SECONDS = 0.8;
    static constexpr double SHOW_DELAY = 0.15;

    ~GalleryBase() override;

    // The names are the other way round from what they do, as the arrows were first wired:
    // nextBG shows the picture before the current one, preBG the one after it.
    void nextBG();
    void preBG();
    /// The menu button: the main menu without its interstitial.
    void backToMenu();

    /// True while moving to the picture before the current one.
    bool isNext = false;

    // What tests read.
    int32_t currentImage() const { return currentImageIDX; }
    std::string counterText() const { return counter_ ? counter_->text() : ""; }
    const platform::gpu::Sprite* holder() const { return imageHolder.get(); }

protected:
    GalleryBase() = default;

    /// The texture factor of the pictures: the configured resolution's, or the engine's.
    int32_t pictureFactor() const;
    /// The current picture's file, relative to the application folder.
    virtual std::filesystem::path picturePath() const = 0;
    /// The asset name the current picture loads under.
    virtual std::string imageName() const = 0;
    virtual void transitionIn() = 0;
    virtual void transitionOut() = 0;
    /// Runs once the picture is queued, before the queue loads.
    virtual void onLoadQueued() {}
    /// The asset manager's progress on the picture.
    virtual void onProgress(double ratio) = 0;

    void loadGalleryImage();
    /// Logs why the current picture cannot be shown and loads the next one the same way.
    void skipPicture(const std::string& why);
    /// The picture loaded but gave no texture of its own.
    bool unreadable() const;
    /// Puts the loaded picture alone in the holder; false when it is not there.
    bool placePicture();
    /// Takes the loading bar off and slides the picture in, SHOW_DELAY later on the
    /// gallery's clock (at once without one).
    void showSoon();
    void cancel(std::shared_ptr<platform::gpu::DelayedCall>& call);
    /// One picture on in the direction of isNext.
    void step();
    /// On by every change asked for since the last move, so that a change asked for while
    /// the picture still slides out is not lost when its slide starts again.
    void stepAsked();
    void showCounter();
    void removeLoadingBar();
    void slide(const std::shared_ptr<platform::gpu::DisplayObject>& object, double toX,
               std::function<void()> onComplete);
    /// Lets the picture go and clears the holder and the loading bar.
    virtual void releasePicture();

    void onAddedToStage() override;
    void cleanUp() override;

    int32_t currentImageIDX = 0;
    int32_t numImages = 0;
    int32_t bottomBgY = 0;
    std::shared_ptr<platform::gpu::Sprite> imageHolder;
    std::optional<ui::ShadowTextField> counter_;
    std::shared_ptr<ui::ProgressBar> loadingBar_;
    std::unique_ptr<platform::gpu::ClockGroup> clock_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    void ask(bool before);

    std::shared_ptr<platform::gpu::DelayedCall> pendingShow_;
    // Pictures on (after) or back (before) asked for since the last move.
    int32_t stepsAsked_ = 0;
    // Pictures skipped in a row; once every one was, the gallery stops trying.
    int32_t skipped_ = 0;
    // What the picture's name found before it loaded (the level thumbnail, or nothing).
    std::shared_ptr<platform::gpu::Texture> before_;
    std::shared_ptr<platform::gesture::SwipeRecogniser> swipe_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace hidden_objects::screens
