#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ext/ExtensionContext.h"
#include "platform/ext/NativeExtension.h"

namespace platform::ext {

/// The one context a wrapper keeps of an extension, opened on first use. It is opened again
/// only when the native side installed under the id has changed since (a test installed a
/// fake), so on a device the context is made once and kept for the run.
class ContextSlot {
public:
    using OpenFn = std::function<void(ExtensionContext&)>;

    /// onOpen runs on every context made, right after it is made (set-up calls, listeners).
    ContextSlot(std::string extensionId, std::string contextType, OpenFn onOpen = {});

    /// The context, or null while no native side is installed under the id.
    ExtensionContext* get();
    /// The context made last, without looking for a change of native side.
    ExtensionContext* current() const { return context_.get(); }

private:
    std::string extensionId_;
    std::string contextType_;
    OpenFn onOpen_;
    std::shared_ptr<NativeExtension> native_;
    std::shared_ptr<ExtensionContext> context_;
};

}  // namespace platform::ext
