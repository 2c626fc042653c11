#pragma once

#include <memory>
#include <string>

#include "platform/ext/NativeExtension.h"

namespace platform::ext {

/// The native extensions present in this process, by extension id. Nothing is installed by
/// default, so every context is absent and every wrapper gives its fallback; the desktop
/// build and the tests install stand-ins here.
class ExtensionRegistry {
public:
    /// Installs the native side of an extension, replacing one installed before. Contexts
    /// made earlier keep talking to the native side they were made with.
    static void install(const std::string& extensionId, std::shared_ptr<NativeExtension> native);
    static void uninstall(const std::string& extensionId);
    /// Uninstalls every extension.
    static void clear();
    /// The native side installed under that id, or null.
    static std::shared_ptr<NativeExtension> find(const std::string& extensionId);
};

}  // namespace platform::ext
