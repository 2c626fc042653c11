/*
 * Turns the stage's display tree into nested records by recursing from the stage down through
 * containers, with bounds converted to window pixels through the display, which must outlive the
 * probe.
 */
#include "platform/gpu/GpuSceneProbe.h"

namespace platform::gpu {

using value::List;
using value::Value;

namespace {

Value describe(const DisplayObject& object, const GpuRuntime& display) {
    Value record = Value::record();
    auto bounds = object.getBounds(nullptr);
    Point topLeft = display.stageToWindow({bounds.x, bounds.y});
    // Both corners are mapped and the size is their difference, since mapping a width by itself
    // would add the offset too: with x doubled plus 10, 5 to 25 becomes 20 to 60, width 40.
    Point bottomRight = display.stageToWindow({bounds.right(), bounds.bottom()});
    Value box = Value::record();
    box.set("x", topLeft.x);
    box.set("y", topLeft.y);
    box.set("width", bottomRight.x - topLeft.x);
    box.set("height", bottomRight.y - topLeft.y);
    record.set("class", object.className());
    record.set("name", object.name());
    record.set("bounds", box);
    record.set("visible", object.visible());
    record.set("touchable", object.touchable());
    List children;
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children())
            children.push_back(describe(*child, display));
    }
    // Leaves get an empty list, so a reader finds the key on any record.
    record.set("children", Value(std::move(children)));
    return record;
}

}  // namespace

Value GpuSceneProbe::dump() const {
    return describe(display_.stage(), display_);
}

}  // namespace platform::gpu
