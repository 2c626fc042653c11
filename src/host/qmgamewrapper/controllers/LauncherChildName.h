#pragma once

#include <optional>
#include <string>

namespace qmgamewrapper::controllers {

/// The launcher's reading of a child's instance name: the parts between "_", the first the
/// kind ("page", "event", "content", "btn"), the second the action, the third its parameter.
/// Parts after the third are ignored.
struct LauncherChildName {
    std::string name;
    std::string kind;
    std::string action;
    /// Empty when the name has no third part, or an empty one.
    std::string parameter;
    bool hasAction = false;

    static LauncherChildName parse(const std::string& name);

    bool is(const char* k, const char* a) const { return kind == k && action == a; }
    /// The line logged for a name that lacks the part its kind and action need; nothing for
    /// a name that has it, or one the launcher skips without a word.
    std::optional<std::string> missingPartLine() const;
};

}  // namespace qmgamewrapper::controllers
