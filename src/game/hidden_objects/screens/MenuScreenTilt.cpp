#include "game/hidden_objects/screens/MenuScreen.h"
#include "platform/gpu/display/Stage.h"

namespace hidden_objects::screens {

void MenuScreen::init3D(std::shared_ptr<platform::gpu::Container3D> layer) {
    if (auto* s = stage())
        s->setFieldOfView(TILT_FIELD_OF_VIEW);
    use3D = true;
    if (layer) {
        // A layer placed at the origin stays in place and turns about the screen centre.
        layer->setPivotX(halfWid);
        layer->setPivotY(halfHei);
        layer->setX(halfWid);
        layer->setY(halfHei);
    }
    tilt_.start(*this, wid, hei, [this] { return buttonLevel.get(); });
}

}  // namespace hidden_objects::screens
