#include "host/lootsiebridge/LootsieExtension.h"

namespace lootsiebridge {

LootsieExtension::LootsieExtension() : context_(EXTENSION_ID, "") {}

void LootsieExtension::init(const std::string& key) {
    run("initFunctionKey", {key});
}

void LootsieExtension::awardAchievement(const std::string& achievementId,
                                        const std::string& positionId) {
    run("showAchievementFunctionKey", {achievementId, positionId});
}

void LootsieExtension::showWebView() {
    run("showWebViewFunctionKey");
}

void LootsieExtension::run(const std::string& function, const platform::value::List& args) {
    // The shim has nothing to report back: a native error is as good as no extension.
    if (auto* ctx = context_.get())
        ctx->callWith(function, args);
}

}  // namespace lootsiebridge
