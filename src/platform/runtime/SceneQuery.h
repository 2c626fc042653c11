#pragma once

#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace platform::runtime {

/// A display object found in one of the probed trees.
struct SceneObject {
    std::string tree;
    std::string className;
    std::string name;
    /// Bounds in stage pixels.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    /// Shown on screen: the object and every ancestor are visible.
    bool visible = false;
    bool touchable = false;

    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
};

/// Looks display objects up in the trees registered with SceneProbe.
class SceneQuery {
public:
    /// The first object named `path` in tree order; a path "a/b/c" finds the first "a", then
    /// the first "b" below it, then the first "c" below that.
    static std::optional<SceneObject> find(const std::string& path);
    /// Finds in one dumped tree (see SceneProbe::dump).
    static std::optional<SceneObject> findIn(const value::Value& root, const std::string& path);
    /// Every registered tree, as a record from tree name to its dump.
    static value::Value dumpAll();
    /// The dump of the first object named `path` (as find takes it) with what lies below it,
    /// as a record from its tree's name to it; null when no tree has it.
    static value::Value dumpOf(const std::string& path);
};

}  // namespace platform::runtime
