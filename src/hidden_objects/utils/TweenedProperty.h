#pragma once

#include <memory>

#include "platform/tween/TweenProperty.h"

namespace hidden_objects::utils {

/// A property of a display object for the tweening package, read and written through the
/// object's accessors while it lives; a gone object reads 0 and takes nothing.
template <class T>
platform::tween::TweenProperty tweenedProperty(const std::shared_ptr<T>& object,
                                               double (T::*get)() const, void (T::*set)(double),
                                               double value) {
    std::weak_ptr<T> weak = object;
    return {[weak, get] {
                auto o = weak.lock();
                return o ? ((*o).*get)() : 0.0;
            },
            [weak, set](double v) {
                if (auto o = weak.lock())
                    ((*o).*set)(v);
            },
            value};
}

}  // namespace hidden_objects::utils
