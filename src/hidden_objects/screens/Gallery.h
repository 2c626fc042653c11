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
#include "platform/gesture/SwipeRecogniser.h"
#include "platform/gpu/anim/ClockGroup.h"

namespace hidden_objects::screens {

/// The flat gallery: the pictures of the application's "gallery" folder and then the scene
/// pictures, one at a time, fitted above a paper bar, without depth, dust or hint. No page id
/// opens it; the router's back rule and the coin button's rule name it.
class Gallery : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Gallery";
    static constexpr double SLIDE_SECONDS = 0.8;
    static constexpr double SHOW_DELAY = 0.15;

    Gallery();
    ~Gallery() override;
    std::string className() const override { return CLASS_NAME; }

    /// The files shown, relative to the application folder: the gallery folder's in name
    /// order, then the scene pictures of the texture factor.
    static std::vector<std::filesystem::path> pictureList(const std::filesystem::path& appDir,
                                                          int32_t numScenes, int32_t factor);

    // As in the 3D gallery, nextBG shows the picture before the current one, preBG the one
    // after it.
    void nextBG();
    void preBG();
    void backToMenu();

    bool isNext = false;

    // What tests read.
    int32_t currentImage() const { return currentImageIDX; }
    std::string counterText() const { return counter_ ? counter_->text() : ""; }
    const std::vector<std::filesystem::path>& pictures() const { return pictures_; }
    const platform::gpu::Sprite* holder() const { return imageHolder.get(); }

protected:
    void onAddedToStage() override;
    void cleanUp() override;

private:
    void createUI();
    void loadGalleryImage();
    void onProgress(double ratio);
    void skipPicture(const std::string& why);
    void transitionIn();
    void transitionOut();
    void releasePicture();
    void showCounter();
    std::string imageName() const;

    int32_t currentImageIDX = 0;
    int32_t numImages = 0;
    int32_t bottomBgY = 0;
    int32_t skipped_ = 0;
    std::vector<std::filesystem::path> pictures_;
    std::shared_ptr<platform::gpu::Texture> before_;
    std::shared_ptr<platform::gpu::Sprite> imageHolder;
    std::optional<ui::ShadowTextField> counter_;
    std::shared_ptr<ui::ProgressBar> loadingBar_;
    std::shared_ptr<platform::gesture::SwipeRecogniser> swipe_;
    std::unique_ptr<platform::gpu::ClockGroup> clock_;
    platform::events::ScopedListeners listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens
