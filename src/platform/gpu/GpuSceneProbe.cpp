#include "platform/gpu/GpuSceneProbe.h"

namespace platform::gpu {

using platform::value::List;
using platform::value::Value;

namespace {

Value describe(const DisplayObject& object) {
    Value record = Value::record();
    auto bounds = object.getBounds(nullptr);
    Value box = Value::record();
    box.set("x", bounds.x);
    box.set("y", bounds.y);
    box.set("width", bounds.width);
    box.set("height", bounds.height);
    record.set("class", object.className());
    record.set("name", object.name());
    record.set("bounds", box);
    record.set("visible", object.visible());
    record.set("touchable", object.touchable());
    List children;
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children())
            children.push_back(describe(*child));
    }
    record.set("children", Value(std::move(children)));
    return record;
}

}  // namespace

Value GpuSceneProbe::dump() const {
    return describe(stage_);
}

}  // namespace platform::gpu
