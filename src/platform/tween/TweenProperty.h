#pragma once

#include <functional>
#include <memory>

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

    /// A property read and written through an object's accessors. The object is held weakly:
    /// once it is gone, the tween reads 0 and writes nothing.
    template <class T, class Base>
    static TweenProperty of(const std::shared_ptr<T>& object, double (Base::*get)() const,
                            void (Base::*set)(double), double value) {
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
};

}  // namespace platform::tween
