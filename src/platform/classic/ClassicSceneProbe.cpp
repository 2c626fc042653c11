/*
 * Turns the stage's node tree into nested records by walking it depth first from the stage, with
 * each node's bounds carried through its own matrices and then the stage's content matrix.
 */
#include "platform/classic/ClassicSceneProbe.h"

namespace platform::classic {

namespace {

value::Value describe(const Node& node, const Matrix& toWindow) {
    Rect r = node.concatenatedMatrix().concat(toWindow).apply(node.contentBounds());
    value::Value box = value::Value::record();
    box.set("x", r.x);
    box.set("y", r.y);
    box.set("width", r.width);
    box.set("height", r.height);
    value::Value record = value::Value::record();
    record.set("class", node.className());
    record.set("name", node.name());
    record.set("bounds", box);
    record.set("visible", node.visible());
    record.set("touchable", node.mouseEnabled());
    value::List children;
    // Only groups have children to visit; other nodes get an empty list, so the key is present
    // either way.
    if (auto* g = dynamic_cast<const Group*>(&node))
        for (int i = 0; i < g->numChildren(); ++i)
            children.push_back(describe(*g->getChildAt(i), toWindow));
    record.set("children", value::Value(std::move(children)));
    return record;
}

}  // namespace

value::Value ClassicSceneProbe::dump() const {
    // The probe does not keep the stage alive; once it is gone the dump is an empty record.
    auto stage = stage_.lock();
    if (!stage)
        return value::Value::record();
    return describe(*stage, stage->contentMatrix());
}

}  // namespace platform::classic
