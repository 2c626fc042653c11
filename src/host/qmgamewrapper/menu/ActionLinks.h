#pragma once

#include <optional>
#include <string>

namespace qmgamewrapper::menu {

/// The scheme of the first field of an action text that is a link running script or reaching
/// local files; nothing when the action has none.
std::optional<std::string> refusedLinkInAction(const std::string& action);

}  // namespace qmgamewrapper::menu
