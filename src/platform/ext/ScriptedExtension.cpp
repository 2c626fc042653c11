/*
 * Answers native calls from a table of scripts keyed by function name and logs each call. Setting
 * a script replaces the former one whole, so the latest of reply, replyWith and fail decides the
 * answer.
 */
#include "platform/ext/ScriptedExtension.h"

#include <algorithm>

#include "platform/ext/ExtensionRegistry.h"

namespace platform::ext {

std::shared_ptr<ScriptedExtension> ScriptedExtension::install(const std::string& extensionId) {
    auto extension = std::make_shared<ScriptedExtension>();
    ExtensionRegistry::install(extensionId, extension);
    return extension;
}

void ScriptedExtension::reply(const std::string& functionName, value::Value result) {
    // The lambda keeps its own result and ignores the arguments, so it serves any number of calls.
    replyWith(functionName, [result](const value::List&) { return result; });
}

void ScriptedExtension::replyWith(const std::string& functionName, value::Function answer) {
    scripts_[functionName] = Script{std::move(answer), std::nullopt};
}

void ScriptedExtension::fail(const std::string& functionName, std::string message) {
    scripts_[functionName] = Script{{}, std::move(message)};
}

size_t ScriptedExtension::callCount(const std::string& functionName) const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.functionName == functionName;
    }));
}

CallResult ScriptedExtension::call(const std::string& contextType, const std::string& functionName,
                                   const value::List& args) {
    // Logged before the lookup, so callCount also includes unscripted and failing calls.
    calls_.push_back({contextType, functionName, args});
    auto it = scripts_.find(functionName);
    if (it == scripts_.end()) {
        return CallResult::nativeError("no native function " + functionName);
    }
    // A copy: the answer may re-script this function while it runs.
    Script script = it->second;
    // Checked before the answer is used, because fail() leaves the answer empty.
    if (script.error)
        return CallResult::nativeError(*script.error);
    return CallResult::reply(script.answer(args));
}

}  // namespace platform::ext
