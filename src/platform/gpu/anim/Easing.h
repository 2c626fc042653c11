#pragma once

#include <functional>
#include <string>

namespace platform::gpu {

/// A transition maps the progress of a tween, 0 to 1, to the share of the way its values
/// have gone (which may overshoot).
using Transition = std::function<double(double)>;

/// The named transitions of tweens: linear and the ease-in/out family of the cubic, back,
/// elastic and bounce curves.
class Easing {
public:
    static constexpr const char* LINEAR = "linear";
    static constexpr const char* EASE_IN = "easeIn";
    static constexpr const char* EASE_OUT = "easeOut";
    static constexpr const char* EASE_IN_OUT = "easeInOut";
    static constexpr const char* EASE_OUT_IN = "easeOutIn";
    static constexpr const char* EASE_IN_BACK = "easeInBack";
    static constexpr const char* EASE_OUT_BACK = "easeOutBack";
    static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
    static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
    static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
    static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
    static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";

    /// The transition of a name; an unknown name is logged and gives linear.
    static Transition get(const std::string& name);
    /// Adds or replaces a named transition.
    static void registerTransition(const std::string& name, Transition transition);
};

}  // namespace platform::gpu
