#pragma once

#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace platform::ext {

/// The answer of a native call: the native side's value, or its error.
struct CallResult {
    value::Value value;
    std::optional<std::string> error;

    bool ok() const { return !error; }

    static CallResult reply(value::Value v = {}) { return {std::move(v), std::nullopt}; }
    static CallResult nativeError(std::string message) { return {{}, std::move(message)}; }
};

}  // namespace platform::ext
