/*
 * Keeps a lazily opened context in step with the registry by comparing the native side installed
 * now with the one last seen.
 */
#include "platform/ext/ContextSlot.h"

#include "platform/ext/ExtensionRegistry.h"

namespace platform::ext {

ContextSlot::ContextSlot(std::string extensionId, std::string contextType, OpenFn onOpen)
    : extensionId_(std::move(extensionId)),
      contextType_(std::move(contextType)),
      onOpen_(std::move(onOpen)) {}

ExtensionContext* ContextSlot::get() {
    auto installed = ExtensionRegistry::find(extensionId_);
    if (installed != native_) {
        // After an uninstall this stores null, and the context becomes null with it.
        native_ = installed;
        context_ = ExtensionContext::createExtensionContext(extensionId_, contextType_);
        if (context_ && onOpen_)
            onOpen_(*context_);
    }
    return context_.get();
}

}  // namespace platform::ext
