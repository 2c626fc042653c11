/*
 * Splits an action text into calls at ";" and each call into fields at ",", and stops at the first
 * field whose link scheme is refused.
 */
#include "host/qmgamewrapper/menu/ActionLinks.h"

#include "host/qmgamewrapper/SplitText.h"
#include "platform/http/LinkScheme.h"

namespace qmgamewrapper::menu {

std::optional<std::string> refusedLinkInAction(const std::string& action) {
    for (const auto& call : splitText(action, ';'))
        for (const auto& field : splitText(call, ','))
            if (auto scheme = platform::http::refusedLinkScheme(field))
                return scheme;
    return std::nullopt;
}

}  // namespace qmgamewrapper::menu
