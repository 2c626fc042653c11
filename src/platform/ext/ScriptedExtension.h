#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ext/NativeExtension.h"

namespace platform::ext {

/// A stand-in native side whose answers are set by its user: per function name a fixed reply,
/// a reply computed from the arguments, or a native error. It records every call, and raises
/// status events on demand (raiseStatus). A function with no script answers a native error,
/// as a real extension without that function would.
class ScriptedExtension : public NativeExtension {
public:
    struct Call {
        std::string contextType;
        std::string functionName;
        value::List args;
    };

    /// Makes a scripted extension and installs it in the registry under the id.
    static std::shared_ptr<ScriptedExtension> install(const std::string& extensionId);

    void reply(const std::string& functionName, value::Value result);
    void replyWith(const std::string& functionName, value::Function answer);
    void fail(const std::string& functionName, std::string message);

    const std::vector<Call>& calls() const { return calls_; }
    /// The number of calls of that function so far.
    size_t callCount(const std::string& functionName) const;

    CallResult call(const std::string& contextType, const std::string& functionName,
                    const value::List& args) override;

private:
    struct Script {
        value::Function answer;
        std::optional<std::string> error;
    };

    std::map<std::string, Script> scripts_;
    std::vector<Call> calls_;
};

}  // namespace platform::ext
