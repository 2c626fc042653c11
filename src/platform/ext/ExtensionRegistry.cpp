/*
 * Keeps the process-wide table from extension id to native side, sharing ownership of what is
 * installed.
 */
#include "platform/ext/ExtensionRegistry.h"

#include <map>

namespace platform::ext {

namespace {
std::map<std::string, std::shared_ptr<NativeExtension>>& installed() {
    // Built on first use, so an install during another file's static initialisation still finds a
    // ready map.
    static std::map<std::string, std::shared_ptr<NativeExtension>> extensions;
    return extensions;
}
}  // namespace

void ExtensionRegistry::install(const std::string& extensionId,
                                std::shared_ptr<NativeExtension> native) {
    installed()[extensionId] = std::move(native);
}

void ExtensionRegistry::uninstall(const std::string& extensionId) {
    installed().erase(extensionId);
}

void ExtensionRegistry::clear() {
    installed().clear();
}

std::shared_ptr<NativeExtension> ExtensionRegistry::find(const std::string& extensionId) {
    // A plain lookup, since operator[] would add an empty entry.
    auto it = installed().find(extensionId);
    return it == installed().end() ? nullptr : it->second;
}

}  // namespace platform::ext
