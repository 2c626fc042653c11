/*
 * Stores the settings of a displacement and shares ownership of the map texture, so the map lives
 * at least as long as the filter holds it.
 */
#include "platform/gpu/filters/DisplacementMapFilter.h"

namespace platform::gpu {

DisplacementMapFilter::DisplacementMapFilter(std::shared_ptr<Texture> map, Point mapPoint,
                                             Channel componentX, Channel componentY, double scaleX,
                                             double scaleY)
    : map_(std::move(map)),
      mapPoint_(mapPoint),
      componentX_(componentX),
      componentY_(componentY),
      scaleX_(scaleX),
      scaleY_(scaleY) {}

}  // namespace platform::gpu
