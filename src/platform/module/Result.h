#pragma once

#include <string>

#include "platform/value/Value.h"

namespace platform::module {

/// The outcome of reading, writing or calling a member of a module's class: a value, or
/// the reason it failed. Failures never throw, so a bad module cannot take the host down.
struct Result {
    value::Value value;
    std::string error;

    bool ok() const { return error.empty(); }

    static Result success(value::Value v = {}) { return {std::move(v), {}}; }
    static Result failure(std::string reason) { return {{}, std::move(reason)}; }
};

}  // namespace platform::module
