#pragma once

#include <string>

#include "platform/gpu/display/DisplayObject.h"
#include "platform/value/Value.h"

namespace platform::gpu {

/// Views of a display tree for scenarios and tests: a dump as a value (JSON-ready) and a
/// search by name.
class DisplayTreeDump {
public:
    /// A record of "class", "name", "visible", "touchable", "alpha", "bounds" (x, y, width,
    /// height in the root's space) and, for containers, "children" in child order.
    static value::Value dump(const DisplayObject& object);
    /// The first object of the subtree with the name, depth first, parents before children.
    static DisplayObject* findByName(DisplayObject& root, const std::string& name);
};

}  // namespace platform::gpu
