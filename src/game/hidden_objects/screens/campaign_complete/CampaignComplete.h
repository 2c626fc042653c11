#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/hidden_objects/screens/MenuScreen.h"
#include "game/hidden_objects/screens/campaign_complete/Sparkler.h"
#include "platform/gpu/anim/ClockGroup.h"
#include "platform/gpu/display/Container3D.h"

namespace hidden_objects::screens::campaign_complete {

/// The finale after the last level: a wall of scene thumbnails lights up over black while a
/// fountain of sparks rises, a thank-you text is shown, then the thumbnails fly away one by
/// one and the main menu opens.
class CampaignComplete : public MenuScreen {
public:
    static constexpr const char* CLASS_NAME =
        "hidden_objects.screens.campaign_complete.CampaignComplete";
    static constexpr int32_t COLUMNS = 6;
    static constexpr double FLY_STEP = 0.02;

    CampaignComplete();
    ~CampaignComplete() override;
    std::string className() const override { return CLASS_NAME; }

    /// The thank-you text for a level count.
    static std::string thanksText(int32_t levels);

    // What tests read.
    Sparkler* sparkler() const { return sparkler_.get(); }
    const std::vector<std::shared_ptr<platform::gpu::Container3D>>& wall() const { return tiles_; }
    size_t tilesLeft() const { return _thumbs.size(); }

protected:
    void onAddedToStage() override;
    void cleanUp() override;

private:
    void buildWall();
    void lightUpWall();
    void showText();
    void removeThumbs();
    void close();

    int32_t _mapWidth = 0;
    int32_t _mapHeight = 0;
    std::shared_ptr<Sparkler> sparkler_;
    std::vector<std::shared_ptr<platform::gpu::Container3D>> tiles_;
    std::vector<std::shared_ptr<platform::gpu::Container3D>> _thumbs;
    std::unique_ptr<platform::gpu::ClockGroup> clock_;
    bool closed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects::screens::campaign_complete
