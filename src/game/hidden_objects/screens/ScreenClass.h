#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gpu/display/DisplayObject.h"

namespace hidden_objects::screens {

/// A class of screen as the router holds it: its qualified name, which identifies it, and
/// how to construct it with no arguments.
struct ScreenClass {
    std::string name;
    std::function<std::shared_ptr<platform::gpu::DisplayObject>()> construct;

    bool operator==(const ScreenClass& other) const { return name == other.name; }

    template <class T>
    static ScreenClass of() {
        return {T::CLASS_NAME, [] { return std::make_shared<T>(); }};
    }
};

}  // namespace hidden_objects::screens
