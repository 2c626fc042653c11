#pragma once

#include <string>

#include "platform/ext/NativeExtension.h"

namespace qmgamewrapper::quicklaunch {

/// The desktop build's lock screen, which has none: it answers quick launch's calls and says
/// in the log what a device would show, so that the feature can be tried on the desktop.
class DesktopLockScreen : public platform::ext::NativeExtension {
public:
    /// Installs it under the lock-screen extension's id, unless a native side is there.
    static void installUnlessPresent();

    platform::ext::CallResult call(const std::string& contextType, const std::string& functionName,
                                   const platform::value::List& args) override;
};

}  // namespace qmgamewrapper::quicklaunch
