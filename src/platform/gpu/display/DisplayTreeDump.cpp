/*
 * Turns a display tree into nested records and finds objects by name, both by plain recursion from
 * the given object downwards.
 */
#include "platform/gpu/display/DisplayTreeDump.h"

#include "platform/gpu/display/DisplayObjectContainer.h"

namespace platform::gpu {

value::Value DisplayTreeDump::dump(const DisplayObject& object) {
    value::Value r = value::Value::record();
    r.set("class", object.className());
    r.set("name", object.name());
    r.set("visible", object.visible());
    r.set("touchable", object.touchable());
    r.set("alpha", object.alpha());
    // Null asks for the root's space, so the bounds of objects at different depths can be compared
    // directly.
    Rectangle b = object.getBounds(nullptr);
    value::Value bounds = value::Value::record();
    bounds.set("x", b.x);
    bounds.set("y", b.y);
    bounds.set("width", b.width);
    bounds.set("height", b.height);
    r.set("bounds", bounds);
    // Only containers get the "children" key, and an empty one gets an empty list, so a reader can
    // tell the two kinds apart.
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        value::List children;
        for (const auto& child : c->children())
            children.push_back(dump(*child));
        r.set("children", std::move(children));
    }
    return r;
}

DisplayObject* DisplayTreeDump::findByName(DisplayObject& root, const std::string& name) {
    if (root.name() == name)
        return &root;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&root))
        for (const auto& child : c->children())
            if (DisplayObject* hit = findByName(*child, name))
                return hit;
    return nullptr;
}

}  // namespace platform::gpu
