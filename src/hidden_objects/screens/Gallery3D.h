#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hidden_objects/screens/MenuScreen.h"
#include "hidden_objects/ui/ProgressBar.h"
#include "hidden_objects/ui/ShadowTextField.h"
#include "hidden_objects/utils/Map3DLoader.h"
#include "hidden_objects/utils/fx/Gallery3DParticle.h"
#include "platform/gesture/SwipeRecogniser.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/anim/DelayedCall.h"

namespace hidden_objects::screens {

/// The 3D art gallery: the full-size scene pictures one at a time, covering the screen, each
/// warped by its depth map as the device tilts (or the pointer hovers), with dust floating
/// over it. Only one picture and its depth map are loaded at a time.
class Gallery3D : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Gallery3D";
    static constexpr int32_t NUM_PARTICLES = 50;
    static constexpr double SLIDE_SECONDS = 0.8;
    static constexpr double SHOW_DELAY = 0.15;

    /// One scene's files, relative to the application folder.
    struct Picture {
        std::filesystem::path image;
        std::filesystem::path map;
    };

    Gallery3D();
    ~Gallery3D() override;
    std::string className() const override { return CLASS_NAME; }

    /// The picture list of the scenes for a texture factor.
    static std::vector<Picture> pictureList(int32_t numImages, int32_t factor,
                                            const std::filesystem::path& appDir);

    // The names are the other way round from what they do, as the arrows were first wired:
    // nextBG shows the picture before the current one, preBG the one after it.
    void nextBG();
    void preBG();
    /// The menu button: the main menu without its interstitial.
    void backToMenu();
    /// Moves the dust; the animation clock calls it every frame.
    void advanceTime(double dt);

    /// True while moving to the picture before the current one.
    bool isNext = false;

    // What tests read.
    int32_t currentImage() const { return currentImageIDX; }
    std::string counterText() const { return counter_ ? counter_->text() : ""; }
    bool showingImage() const { return showingImage_; }
    const utils::Map3DLoader& depth() const { return *mapLoader; }
    const platform::gpu::Sprite* holder() const { return imageHolder.get(); }
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<std::shared_ptr<utils::fx::Gallery3DParticle>>& particles() const {
        return _particles;
    }

protected:
    void onAddedToStage() override;
    void cleanUp() override;

private:
    void createUI();
    void addDust();
    void loadGalleryImage();
    void onProgress(double ratio);
    void onMapLoadingProgress(double ratio);
    void showProgress();
    void skipPicture(const std::string& why);
    void transitionIn();
    void startDisplacement();
    void transitionOut();
    void onOutTransitionComplete();
    void releasePicture();
    void step();
    void cancel(std::shared_ptr<platform::gpu::DelayedCall>& call);
    std::string imageName() const;
    void slide(const std::shared_ptr<platform::gpu::DisplayObject>& object, double toX,
               std::function<void()> onComplete);

    int32_t currentImageIDX = 0;
    int32_t numImages = 0;
    int32_t factor_ = 1;
    int32_t bottomBgY = 0;
    double imageProgress = 0;
    double mapProgress = 0;
    bool showingImage_ = false;
    bool hasMap_ = false;
    bool released_ = false;
    int32_t skipped_ = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    std::vector<Picture> pictures_;
    std::shared_ptr<platform::gpu::Texture> thumbBefore_;
    std::shared_ptr<platform::gpu::Sprite> bgLayer_;
    std::shared_ptr<platform::gpu::Sprite> middleLayer_;
    std::shared_ptr<platform::gpu::Sprite> overlayLayer_;
    std::shared_ptr<platform::gpu::Sprite> imageHolder;
    std::shared_ptr<platform::gpu::Sprite> _particlesSprite;
    std::vector<std::shared_ptr<utils::fx::Gallery3DParticle>> _particles;
    std::optional<ui::ShadowTextField> counter_;
    std::shared_ptr<ui::ProgressBar> loadingBar_;
    std::unique_ptr<utils::Map3DLoader> mapLoader;
    std::shared_ptr<platform::gesture::SwipeRecogniser> swipe_;
    std::unique_ptr<platform::gpu::ClockGroup> clock_;
    std::shared_ptr<platform::gpu::DelayedCall> pendingShow_;
    std::shared_ptr<platform::gpu::DelayedCall> pendingLoad_;
    platform::events::ScopedListeners listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens
