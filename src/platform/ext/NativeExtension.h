#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ext/CallResult.h"
#include "platform/value/Value.h"

namespace platform::ext {

class ExtensionContext;

/// The native side of one extension, installed in the ExtensionRegistry under its id. On a
/// device it binds the device's SDK; the desktop build and the tests install stand-ins.
/// Everything runs on the loop thread: a native side that hears from its SDK on another
/// thread posts to the run loop before it raises a status event.
class NativeExtension {
public:
    virtual ~NativeExtension() = default;

    /// Answers one call made through a context of the given type.
    virtual CallResult call(const std::string& contextType, const std::string& functionName,
                            const value::List& args) = 0;

    /// Dispatches a status event on every live context of this extension.
    void raiseStatus(const std::string& code, const std::string& level);

private:
    friend class ExtensionContext;
    void attach(const std::shared_ptr<ExtensionContext>& context);

    std::vector<std::weak_ptr<ExtensionContext>> contexts_;
};

}  // namespace platform::ext
