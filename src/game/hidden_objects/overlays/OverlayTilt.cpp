/*
 * Sets the stage's perspective, recentres the content layer and starts the tilt that turns it.
 */
#include "game/hidden_objects/overlays/Overlay.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/gpu/display/Stage.h"

namespace hidden_objects::overlays {

using utils::toInt32;

void Overlay::init3D() {
    if (auto* s = stage())
        s->setFieldOfView(TILT_FIELD_OF_VIEW);
    use3D = true;
    if (contentLevel) {
        const int32_t hw = toInt32(contentLevel->width() / 2);
        const int32_t hh = toInt32(contentLevel->height() / 2);
        const int32_t x0 = toInt32(contentLevel->x());
        const int32_t y0 = toInt32(contentLevel->y());
        // Pivot and position move by the same half size, so nothing jumps: a layer 400 wide at x 0
        // gets pivot 200 and x 200, its left edge still at 0.
        contentLevel->setPivotX(hw);
        contentLevel->setPivotY(hh);
        contentLevel->setX(x0 + hw);
        contentLevel->setY(y0 + hh);
    }
    tilt_.start(*this, wid, hei, [this] { return contentLevel.get(); });
}

}  // namespace hidden_objects::overlays
