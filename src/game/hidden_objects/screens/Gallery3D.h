#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/GalleryBase.h"
#include "game/hidden_objects/utils/Map3DLoader.h"
#include "game/hidden_objects/utils/fx/Gallery3DParticle.h"

namespace hidden_objects::screens {

/// The 3D art gallery: the full-size scene pictures one at a time, covering the screen, each
/// warped by its depth map as the device tilts (or the pointer hovers), with dust floating
/// over it. Only one picture and its depth map are loaded at a time.
class Gallery3D : public GalleryBase {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Gallery3D";
    static constexpr int32_t NUM_PARTICLES = 50;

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

    /// Moves the dust; the animation clock calls it every frame.
    void advanceTime(double dt);

    // What tests read.
    bool showingImage() const { return showingImage_; }
    const utils::Map3DLoader& depth() const { return *mapLoader; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<std::shared_ptr<utils::fx::Gallery3DParticle>>& particles() const {
        return _particles;
    }

protected:
    std::filesystem::path picturePath() const override;
    std::string imageName() const override;
    void onLoadQueued() override;
    void onProgress(double ratio) override;
    void transitionIn() override;
    void transitionOut() override;
    void releasePicture() override;
    void cleanUp() override;

private:
    void createUI();
    void addDust();
    void onMapLoadingProgress(double ratio);
    void showProgress();
    void startDisplacement();
    void onOutTransitionComplete();

    int32_t factor_ = 1;
    double imageProgress = 0;
    double mapProgress = 0;
    bool showingImage_ = false;
    bool hasMap_ = false;
    bool released_ = false;
    int32_t targetX = 0;
    int32_t targetY = 0;
    std::vector<Picture> pictures_;
    std::shared_ptr<platform::gpu::Sprite> bgLayer_;
    std::shared_ptr<platform::gpu::Sprite> middleLayer_;
    std::shared_ptr<platform::gpu::Sprite> overlayLayer_;
    std::shared_ptr<platform::gpu::Sprite> _particlesSprite;
    std::vector<std::shared_ptr<utils::fx::Gallery3DParticle>> _particles;
    std::unique_ptr<utils::Map3DLoader> mapLoader;
    std::shared_ptr<platform::gpu::DelayedCall> pendingLoad_;
};

}  // namespace hidden_objects::screens
