#pragma once

#include <functional>

namespace platform::tween {

/// One numeric property a tween drives, read and written through the target's own accessors
/// so that display objects and custom setters (a volume, a filter's brightness) work alike.
struct TweenProperty {
    std::function<double()> get;
    std::function<void(double)> set;
    /// The end value of a to-tween, or the start value of a from-tween.
    double value = 0.0;

    /// A plain number field; it must live as long as the tween's target.
    static TweenProperty field(double& f, double value) {
        return {[&f] { return f; }, [&f](double v) { f = v; }, value};
    }
};

}  // namespace platform::tween
