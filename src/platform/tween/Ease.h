#pragma once

#include <functional>

namespace platform::tween {

/// Maps the linear progress of a tween, 0 to 1, to the eased progress. Back and elastic
/// curves leave 0..1 on the way, but every curve starts at exactly 0 and ends at exactly 1.
using EaseFunction = std::function<double(double)>;

/// The easing curves, each as an in, an out and an in-out form.
class Ease {
public:
    static constexpr double kBackOvershoot = 1.70158;
    static constexpr double kElasticAmplitude = 1.0;
    static constexpr double kElasticPeriod = 0.3;
    /// The in-out elastic swings half as long again, so its two halves keep the same feel.
    static constexpr double kElasticInOutPeriod = 0.45;

    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);

    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);

    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);

    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);

    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);

    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);

    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    /// Back curves with their own overshoot (larger swings further past the ends).
    static EaseFunction backInWith(double overshoot);
    static EaseFunction backOutWith(double overshoot);
    static EaseFunction backInOutWith(double overshoot);

    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);

    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
    /// Elastic curves with their own amplitude (below 1 counts as 1) and period.
    static EaseFunction elasticInWith(double amplitude, double period);
    static EaseFunction elasticOutWith(double amplitude, double period);
    static EaseFunction elasticInOutWith(double amplitude, double period);
};

}  // namespace platform::tween
