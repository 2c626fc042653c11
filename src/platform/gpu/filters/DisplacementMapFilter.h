#pragma once

#include <cstdint>
#include <memory>

#include "platform/gpu/filters/DisplayFilter.h"
#include "platform/gpu/geom/Point.h"
#include "platform/gpu/texture/Texture.h"

namespace platform::gpu {

/// Moves the pixels of what its object draws by a map: the colour at (x, y) is taken from
/// (x + (cx - 0.5) · scaleX, y + (cy - 0.5) · scaleY), cx and cy being the chosen channels
/// of the map (0 to 1) at that point. The map's top-left sits at mapPoint of the object's
/// drawn area (its bounds on the stage), in points. The object is drawn into a texture
/// first, once a frame; filters inside a displaced object are not displaced again.
class DisplacementMapFilter : public DisplayFilter {
public:
    enum class Channel : uint8_t { Red, Green, Blue, Alpha };

    DisplacementMapFilter(std::shared_ptr<Texture> map, Point mapPoint = {},
                          Channel componentX = Channel::Red, Channel componentY = Channel::Red,
                          double scaleX = 0, double scaleY = 0);

    const std::shared_ptr<Texture>& map() const { return map_; }
    Point mapPoint() const { return mapPoint_; }
    void setMapPoint(Point p) { mapPoint_ = p; }
    Channel componentX() const { return componentX_; }
    Channel componentY() const { return componentY_; }
    double scaleX() const { return scaleX_; }
    void setScaleX(double s) { scaleX_ = s; }
    double scaleY() const { return scaleY_; }
    void setScaleY(double s) { scaleY_ = s; }

private:
    std::shared_ptr<Texture> map_;
    Point mapPoint_;
    Channel componentX_, componentY_;
    double scaleX_, scaleY_;
};

}  // namespace platform::gpu
