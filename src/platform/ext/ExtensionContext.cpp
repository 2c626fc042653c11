/*
 * Opens contexts on installed native extensions and forwards calls to them, turning a disposed
 * context or a thrown exception into an error result.
 */
#include "platform/ext/ExtensionContext.h"

#include <exception>

#include "platform/ext/ExtensionRegistry.h"

namespace platform::ext {

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(
    const std::string& extensionId, const std::string& contextType) {
    auto native = ExtensionRegistry::find(extensionId);
    if (!native)
        return nullptr;
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<ExtensionContext> context(
        new ExtensionContext(native, extensionId, contextType));
    // Puts the context on the list raiseStatus walks. The list holds it weakly, so the caller must
    // keep the returned pointer.
    native->attach(context);
    return context;
}

ExtensionContext::ExtensionContext(std::shared_ptr<NativeExtension> native, std::string extensionId,
                                   std::string contextType)
    : native_(std::move(native)),
      extensionId_(std::move(extensionId)),
      contextType_(std::move(contextType)) {}

CallResult ExtensionContext::callWith(const std::string& functionName, const value::List& args) {
    if (!native_) {
        return CallResult::nativeError("extension context " + extensionId_ + " is disposed");
    }
    // Held for the call, so that a native side disposing this context from inside survives.
    auto native = native_;
    try {
        return native->call(contextType_, functionName, args);
    } catch (const std::exception& e) {
        return CallResult::nativeError(e.what());
    } catch (...) {
        return CallResult::nativeError("unknown native error in " + functionName);
    }
}

void ExtensionContext::dispose() {
    // The native side may still list this context, but raiseStatus skips it once disposed() is
    // true.
    native_.reset();
}

}  // namespace platform::ext
