#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace platform::runtime {

/// A display tree as scenario runs see it. Each display tree registers one, so that
/// scripts can find objects by name, tap them and dump the trees.
class SceneProbe {
public:
    virtual ~SceneProbe() = default;

    /// The tree from its root, each object a record: "class" (qualified class name),
    /// "name", "bounds" ({x, y, width, height} in stage pixels), "visible" and "touchable"
    /// (the object's own flags) and "children" (a list of the same, bottom first).
    virtual value::Value dump() const = 0;

    /// Makes a tree open to probing under a name ("gpu", "classic"); the handle takes it
    /// off again. Trees are searched in the order they were added.
    [[nodiscard]] static LoopHandle add(std::string tree, SceneProbe& probe);
    /// The trees open to probing, by name.
    static std::vector<std::pair<std::string, SceneProbe*>> all();
};

}  // namespace platform::runtime
