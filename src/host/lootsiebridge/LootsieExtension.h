#pragma once

#include <string>

#include "platform/ext/ContextSlot.h"

namespace lootsiebridge {

/// The publisher's small shim over the Lootsie native extension. Each operation is one
/// native call; without the extension every operation does nothing.
class LootsieExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.kbz.LootsieExtension";

    LootsieExtension();

    void init(const std::string& key);
    void awardAchievement(const std::string& achievementId, const std::string& positionId = "");
    void showWebView();

private:
    void run(const std::string& function, const platform::value::List& args = {});

    platform::ext::ContextSlot context_;
};

}  // namespace lootsiebridge
