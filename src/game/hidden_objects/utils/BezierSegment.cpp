/*
 * Evaluates a cubic Bezier segment and finds its height at a given x. getYForX turns the x
 * coordinate into a cubic in t, solves it through getCubicRoots, and feeds the chosen t to
 * getSingleValue for y. Each coordinate is handled as an independent one-dimensional curve.
 */
#include "game/hidden_objects/utils/BezierSegment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace hidden_objects::utils {

// Works on offsets from a, so t = 0 gives exactly a. For 0, 0, 1, 1 at t = 0.5: (0.25 + 0.75) *
// 0.5 = 0.5.
double BezierSegment::getSingleValue(double t, double a, double b, double c, double d) {
    return (t * t * (d - a) + 3 * (1 - t) * (t * (c - a) + (1 - t) * (b - a))) * t + a;
}

BezierSegment::Point BezierSegment::getValue(double t) const {
    return {getSingleValue(t, a.x, b.x, c.x, d.x), getSingleValue(t, a.y, b.y, c.y, d.y)};
}

std::vector<double> BezierSegment::getCubicCoefficients(double a, double b, double c, double d) {
    return {-a + 3 * b - 3 * c + d, 3 * a - 6 * b + 3 * c, -3 * a + 3 * b, a};
}

std::vector<double> BezierSegment::getQuadraticRoots(double a, double b, double c) {
    // A zero leading coefficient would divide by zero below, so the equation is solved as linear.
    if (a == 0) {
        if (b == 0)
            return {};
        return {-c / b};
    }
    double disc = b * b - 4 * a * c;
    if (disc < 0)
        return {};
    if (disc == 0)
        return {-b / (2 * a)};
    double s = std::sqrt(disc);
    return {(-b - s) / (2 * a), (-b + s) / (2 * a)};
}

std::vector<double> BezierSegment::getCubicRoots(double a, double b, double c, double d) {
    if (a == 0)
        return getQuadraticRoots(b, c, d);
    // Depressed cubic t = y - b/3a: y^3 + p y + q = 0.
    double bn = b / a, cn = c / a, dn = d / a;
    double p = cn - bn * bn / 3;
    double q = 2 * bn * bn * bn / 27 - bn * cn / 3 + dn;
    double shift = -bn / 3;
    double disc = q * q / 4 + p * p * p / 27;
    // Three real roots; p is negative here, so the square root is real. For t^3 - t they come out
    // as 1, 0, -1.
    if (disc < 0) {
        double r = 2 * std::sqrt(-p / 3);
        // Rounding can push the ratio just past 1, where acos gives NaN.
        double phi = std::acos(std::clamp(3 * q / (p * r), -1.0, 1.0)) / 3;
        return {r * std::cos(phi) + shift, r * std::cos(phi - 2 * std::numbers::pi / 3) + shift,
                r * std::cos(phi - 4 * std::numbers::pi / 3) + shift};
    }
    double s = std::sqrt(disc);
    return {std::cbrt(-q / 2 + s) + std::cbrt(-q / 2 - s) + shift};
}

double BezierSegment::getYForX(double x, const std::vector<double>* coefficients) const {
    bool leftToRight = a.x < d.x;
    constexpr double kEpsilon = 1e-16;
    // The ends are answered without solving, and x beyond them gets the nearer end's y.
    if (leftToRight ? x <= a.x + kEpsilon : x >= a.x - kEpsilon)
        return a.y;
    if (leftToRight ? x >= d.x - kEpsilon : x <= d.x + kEpsilon)
        return d.y;
    std::vector<double> k = coefficients ? *coefficients : getCubicCoefficients(a.x, b.x, c.x, d.x);
    if (k.size() < 4)
        return std::numeric_limits<double>::quiet_NaN();
    // Subtracting x from the constant term makes the roots the t values where the curve reaches x.
    auto roots = getCubicRoots(k[0], k[1], k[2], k[3] - x);
    double t = 0;
    if (roots.size() == 1) {
        t = roots[0];
    } else if (roots.size() > 1) {
        // Stays NaN, and so does the result, if none of several roots lies in 0-1.
        t = std::numeric_limits<double>::quiet_NaN();
        for (double r : roots)
            if (r >= 0 && r <= 1) {
                t = r;
                break;
            }
    }
    return getSingleValue(t, a.y, b.y, c.y, d.y);
}

}  // namespace hidden_objects::utils
