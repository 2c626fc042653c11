#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/GalleryBase.h"

namespace hidden_objects::screens {

/// The flat gallery: the pictures of the application's "gallery" folder and then the scene
/// pictures, one at a time, fitted above a paper bar, without depth, dust or hint. No page id
/// opens it; the router's back rule and the coin button's rule name it.
class Gallery : public GalleryBase {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.Gallery";

    Gallery();
    ~Gallery() override;
    std::string className() const override { return CLASS_NAME; }

    /// The files shown, relative to the application folder: the gallery folder's in name
    /// order, then the scene pictures of the texture factor.
    static std::vector<std::filesystem::path> pictureList(const std::filesystem::path& appDir,
                                                          int32_t numScenes, int32_t factor);

    // What tests read.
    const std::vector<std::filesystem::path>& pictures() const { return pictures_; }

protected:
    std::filesystem::path picturePath() const override;
    std::string imageName() const override;
    void onProgress(double ratio) override;
    void transitionIn() override;
    void transitionOut() override;

private:
    void createUI();

    std::vector<std::filesystem::path> pictures_;
};

}  // namespace hidden_objects::screens
