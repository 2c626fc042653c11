#pragma once

#include <memory>

#include "platform/gpu/display/Sprite.h"
#include "platform/gpu/ui/Button.h"

namespace hidden_objects::screens::map {

class Map;

/// The bar at the bottom of the campaign map: what the play-mode and difficulty icons mean,
/// and the options button that opens the map's settings.
class MapLegend : public platform::gpu::Sprite {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.screens.map.MapLegend";
    /// The screen width over the bar's height.
    static constexpr double WIDTH_OVER_HEIGHT = 6.936416184971098;

    explicit MapLegend(Map& map);
    ~MapLegend() override;
    std::string className() const override { return CLASS_NAME; }

    /// The bar's height for a screen width.
    static int legendHeight(double screenWidth);
    platform::gpu::ui::Button* optionsButton() const { return options_.get(); }

private:
    void addCaptions(double w, double h);
    void addOptions(double w, double h);

    Map& map_;
    std::shared_ptr<platform::gpu::ui::Button> options_;
};

}  // namespace hidden_objects::screens::map
