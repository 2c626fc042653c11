#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/events/EventDispatcher.h"
#include "platform/ext/CallResult.h"
#include "platform/ext/NativeExtension.h"
#include "platform/value/Value.h"

namespace platform::ext {

/// The connection to a native extension, made by extension id and context type. Calls go to
/// the native side by function name with dynamic values; the native side's status reports
/// arrive as StatusEvent ("status") on the context.
class ExtensionContext : public events::EventDispatcher {
public:
    /// A context of the extension installed under that id, or null when none is installed.
    /// An empty context type asks for the extension's default context.
    static std::shared_ptr<ExtensionContext> createExtensionContext(
        const std::string& extensionId, const std::string& contextType = {});

    const std::string& extensionId() const { return extensionId_; }
    const std::string& contextType() const { return contextType_; }

    /// Calls a native function with the arguments, each made a dynamic value.
    template <typename... Args>
    CallResult call(const std::string& functionName, Args&&... args) {
        return callWith(functionName, value::List{value::Value(std::forward<Args>(args))...});
    }
    /// Calls a native function with an argument list. A native error, also one raised as an
    /// exception by the native side, comes back as the result's error.
    CallResult callWith(const std::string& functionName, const value::List& args);

    /// Releases the native side: later calls fail and no status event arrives.
    void dispose();
    bool disposed() const { return !native_; }

private:
    ExtensionContext(std::shared_ptr<NativeExtension> native, std::string extensionId,
                     std::string contextType);

    std::shared_ptr<NativeExtension> native_;
    std::string extensionId_;
    std::string contextType_;
};

}  // namespace platform::ext
