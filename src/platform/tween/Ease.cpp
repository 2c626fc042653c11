/*
 * Turns linear progress from 0 to 1 into eased progress. The public functions pass a formula,
 * often a shared raw one from the unnamed namespace with fixed constants, through withExactEnds().
 * The functions ending in "With" instead return a closure that carries its own settings. No state
 * is kept between calls, so the same input gives the same result.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace platform::tween {

namespace {

constexpr double kPi = std::numbers::pi;

// Every curve passes through here, so the ends are exact whatever rounding the formula has;
// a tween relies on that to land on its end values and to come back to its start values.
template <typename F>
double withExactEnds(double t, F&& curve) {
    // Progress outside the range is clamped as well: -0.2 gives 0 and 1.3 gives 1, without calling
    // the curve.
    if (t <= 0.0)
        return 0.0;
    if (t >= 1.0)
        return 1.0;
    return curve(t);
}

double powerIn(double t, int n) {
    return std::pow(t, n);
}

// The ease-in turned round, 1 - in(1 - t): with n = 2, t = 0.25 gives 1 - 0.5625 = 0.4375.
double powerOut(double t, int n) {
    return 1.0 - std::pow(1.0 - t, n);
}

// Each half is a power curve at double speed and half height, and they meet at 0.5. With n = 3, t
// = 0.25 gives 0.125 / 2 = 0.0625 and t = 0.75 gives 0.9375.
double powerInOut(double t, int n) {
    return t < 0.5 ? std::pow(2.0 * t, n) / 2.0 : 1.0 - std::pow(2.0 * (1.0 - t), n) / 2.0;
}

// For a positive s the bracket is negative while t < s / (s + 1), so the curve dips below 0 before
// it rises to 1. With s = 1, t = 0.25 gives 0.0625 * -0.5 = -0.03125.
double backInRaw(double t, double s) {
    return t * t * ((s + 1.0) * t - s);
}

// backInRaw() mirrored as 1 - in(1 - t), with u running from -1 to 0; a positive s carries it
// above 1 before it settles.
double backOutRaw(double t, double s) {
    double u = t - 1.0;
    return u * u * ((s + 1.0) * u + s) + 1.0;
}

double backInOutRaw(double t, double s) {
    // The classic curve widens the overshoot for the two halves.
    double w = s * 1.525;
    // u runs from 0 to 2. The first half eases in up to 0.5; the second takes off 2, so that u
    // runs from -1 to 0 and the result from 0.5 to 1.
    double u = t * 2.0;
    if (u < 1.0)
        return 0.5 * (u * u * ((w + 1.0) * u - w));
    u -= 2.0;
    return 0.5 * (u * u * ((w + 1.0) * u + w) + 2.0);
}

// Four parabolas of equal steepness, each measured from its own lowest point and raised by the
// height there. Because k equals d * d, neighbours meet at exactly 1: at t = 1 / d the first gives
// 1, and the second gives 0.25 + 0.75.
double bounceOutRaw(double t) {
    constexpr double k = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d)
        return k * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return k * t * t + 0.984375;
}

// A sine swing whose size changes by powers of two. The shift makes both rise(0) and decay(0)
// equal -1, which is what lets the curves below start or end in the right place. The period must
// not be zero, as both swings divide by it.
struct Elastic {
    double amplitude;
    double period;
    double shift;

    Elastic(double a, double p) : period(p) {
        // asin(1 / a) has no value for an a between 0 and 1, so smaller amplitudes are raised to
        // 1, where the shift is a quarter period. An a of 0.5 with a period of 0.4 gives amplitude
        // 1 and shift 0.1.
        if (a < 1.0) {
            amplitude = 1.0;
            shift = p / 4.0;
        } else {
            amplitude = a;
            shift = p / (2.0 * kPi) * std::asin(1.0 / a);
        }
    }
    // The growing swing of an ease-in, over u = t - 1 (u <= 0).
    double rise(double u) const {
        return amplitude * std::pow(2.0, 10.0 * u) * std::sin((u - shift) * 2.0 * kPi / period);
    }
    // The dying swing of an ease-out, over t >= 0.
    double decay(double t) const {
        return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - shift) * 2.0 * kPi / period);
    }
};

double elasticInRaw(double t, double a, double p) {
    return -Elastic(a, p).rise(t - 1.0);
}

double elasticOutRaw(double t, double a, double p) {
    return 1.0 + Elastic(a, p).decay(t);
}

// u runs from -1 to 1, and the halves meet at 0.5: -0.5 * -1 on one side, 1 + 0.5 * -1 on the
// other.
double elasticInOutRaw(double t, double a, double p) {
    Elastic e(a, p);
    double u = t * 2.0 - 1.0;
    return u < 0.0 ? -0.5 * e.rise(u) : 1.0 + 0.5 * e.decay(u);
}

}  // namespace

double Ease::linear(double t) {
    return withExactEnds(t, [](double x) { return x; });
}

double Ease::quadIn(double t) {
    return withExactEnds(t, [](double x) { return powerIn(x, 2); });
}
double Ease::quadOut(double t) {
    return withExactEnds(t, [](double x) { return powerOut(x, 2); });
}
double Ease::quadInOut(double t) {
    return withExactEnds(t, [](double x) { return powerInOut(x, 2); });
}

double Ease::cubicIn(double t) {
    return withExactEnds(t, [](double x) { return powerIn(x, 3); });
}
double Ease::cubicOut(double t) {
    return withExactEnds(t, [](double x) { return powerOut(x, 3); });
}
double Ease::cubicInOut(double t) {
    return withExactEnds(t, [](double x) { return powerInOut(x, 3); });
}

double Ease::quartIn(double t) {
    return withExactEnds(t, [](double x) { return powerIn(x, 4); });
}
double Ease::quartOut(double t) {
    return withExactEnds(t, [](double x) { return powerOut(x, 4); });
}
double Ease::quartInOut(double t) {
    return withExactEnds(t, [](double x) { return powerInOut(x, 4); });
}

double Ease::quintIn(double t) {
    return withExactEnds(t, [](double x) { return powerIn(x, 5); });
}
double Ease::quintOut(double t) {
    return withExactEnds(t, [](double x) { return powerOut(x, 5); });
}
double Ease::quintInOut(double t) {
    return withExactEnds(t, [](double x) { return powerInOut(x, 5); });
}

double Ease::sineIn(double t) {
    return withExactEnds(t, [](double x) { return 1.0 - std::cos(x * kPi / 2.0); });
}
double Ease::sineOut(double t) {
    return withExactEnds(t, [](double x) { return std::sin(x * kPi / 2.0); });
}
double Ease::sineInOut(double t) {
    return withExactEnds(t, [](double x) { return (1.0 - std::cos(x * kPi)) / 2.0; });
}

// The formula alone would start at 2^-10, about 0.001, and expoOut() would stop as far short of 1;
// withExactEnds() supplies the true ends.
double Ease::expoIn(double t) {
    return withExactEnds(t, [](double x) { return std::pow(2.0, 10.0 * (x - 1.0)); });
}
double Ease::expoOut(double t) {
    return withExactEnds(t, [](double x) { return 1.0 - std::pow(2.0, -10.0 * x); });
}
double Ease::expoInOut(double t) {
    return withExactEnds(t, [](double x) {
        // Both halves give 0.5 in the middle, where the power is 2^0 = 1; x = 0.25 gives 2^-5 / 2
        // = 0.015625.
        return x < 0.5 ? std::pow(2.0, 20.0 * x - 10.0) / 2.0
                       : 1.0 - std::pow(2.0, -20.0 * x + 10.0) / 2.0;
    });
}

double Ease::backIn(double t) {
    return withExactEnds(t, [](double x) { return backInRaw(x, kBackOvershoot); });
}
double Ease::backOut(double t) {
    return withExactEnds(t, [](double x) { return backOutRaw(x, kBackOvershoot); });
}
double Ease::backInOut(double t) {
    return withExactEnds(t, [](double x) { return backInOutRaw(x, kBackOvershoot); });
}
EaseFunction Ease::backInWith(double overshoot) {
    // The overshoot is copied because the closure outlives this call; the inner lambda can borrow
    // it, as it runs before the closure returns.
    return [overshoot](double t) {
        return withExactEnds(t, [&](double x) { return backInRaw(x, overshoot); });
    };
}
EaseFunction Ease::backOutWith(double overshoot) {
    return [overshoot](double t) {
        return withExactEnds(t, [&](double x) { return backOutRaw(x, overshoot); });
    };
}
EaseFunction Ease::backInOutWith(double overshoot) {
    return [overshoot](double t) {
        return withExactEnds(t, [&](double x) { return backInOutRaw(x, overshoot); });
    };
}

// The bounce-out turned round: x = 0.75 gives 1 - bounceOutRaw(0.25) = 1 - 0.47265625 =
// 0.52734375.
double Ease::bounceIn(double t) {
    return withExactEnds(t, [](double x) { return 1.0 - bounceOutRaw(1.0 - x); });
}
double Ease::bounceOut(double t) {
    return withExactEnds(t, [](double x) { return bounceOutRaw(x); });
}
double Ease::bounceInOut(double t) {
    return withExactEnds(t, [](double x) {
        // A bounce-in squeezed into the lower half, then a bounce-out in the upper: x = 0.75 gives
        // (1 + bounceOutRaw(0.5)) / 2 = (1 + 0.765625) / 2 = 0.8828125.
        return x < 0.5 ? (1.0 - bounceOutRaw(1.0 - 2.0 * x)) / 2.0
                       : (1.0 + bounceOutRaw(2.0 * x - 1.0)) / 2.0;
    });
}

double Ease::elasticIn(double t) {
    return withExactEnds(
        t, [](double x) { return elasticInRaw(x, kElasticAmplitude, kElasticPeriod); });
}
double Ease::elasticOut(double t) {
    return withExactEnds(
        t, [](double x) { return elasticOutRaw(x, kElasticAmplitude, kElasticPeriod); });
}
// Uses a period constant of its own, not the one that elasticIn() and elasticOut() share.
double Ease::elasticInOut(double t) {
    return withExactEnds(
        t, [](double x) { return elasticInOutRaw(x, kElasticAmplitude, kElasticInOutPeriod); });
}
// The swing is worked out at each call of the closure, so an amplitude below 1 is accepted here
// and acts as 1.
EaseFunction Ease::elasticInWith(double amplitude, double period) {
    return [amplitude, period](double t) {
        return withExactEnds(t, [&](double x) { return elasticInRaw(x, amplitude, period); });
    };
}
EaseFunction Ease::elasticOutWith(double amplitude, double period) {
    return [amplitude, period](double t) {
        return withExactEnds(t, [&](double x) { return elasticOutRaw(x, amplitude, period); });
    };
}
EaseFunction Ease::elasticInOutWith(double amplitude, double period) {
    return [amplitude, period](double t) {
        return withExactEnds(t, [&](double x) { return elasticInOutRaw(x, amplitude, period); });
    };
}

}  // namespace platform::tween
