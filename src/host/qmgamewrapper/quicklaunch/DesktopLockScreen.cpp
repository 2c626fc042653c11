/*
 * Answers the quick-launch extension's calls when no other extension is registered under its id,
 * writing to the log in place of showing a screen.
 */
#include "host/qmgamewrapper/quicklaunch/DesktopLockScreen.h"

#include <memory>

#include "host/qmgamewrapper/quicklaunch/QuickLaunchManager.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::quicklaunch {

using platform::ext::CallResult;

void DesktopLockScreen::installUnlessPresent() {
    using platform::ext::ExtensionRegistry;
    // The lookup comes first so that an extension already registered under this id stays in place.
    if (!ExtensionRegistry::find(QuickLaunchManager::EXTENSION_ID))
        ExtensionRegistry::install(QuickLaunchManager::EXTENSION_ID,
                                   std::make_shared<DesktopLockScreen>());
}

// The context type and the arguments are ignored; the exact function name alone decides the
// answer.
CallResult DesktopLockScreen::call(const std::string&, const std::string& functionName,
                                   const platform::value::List&) {
    if (functionName == "initialize")
        return CallResult::reply();
    if (functionName == "showOptIn" || functionName == "showSettings") {
        platform::runtime::Log::debug("Desktop lock screen: a device would now " +
                                      std::string(functionName == "showOptIn"
                                                      ? "offer quick launch"
                                                      : "show the quick-launch settings"));
        return CallResult::reply();
    }
    // An unknown name gets an error, not an empty reply, so the caller can tell an unsupported
    // call from one that worked.
    return CallResult::nativeError("the desktop lock screen has no " + functionName);
}

}  // namespace qmgamewrapper::quicklaunch
