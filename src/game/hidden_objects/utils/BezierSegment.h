#pragma once

#include <vector>

#include "platform/gpu/geom/Point.h"

namespace hidden_objects::utils {

/// One cubic Bezier segment in the plane: start a, control points b and c, end d.
class BezierSegment {
public:
    using Point = platform::gpu::Point;

    BezierSegment(Point a, Point b, Point c, Point d) : a(a), b(b), c(c), d(d) {}

    /// The point at parameter t; t outside 0-1 extrapolates.
    Point getValue(double t) const;

    static double getSingleValue(double t, double a = 0, double b = 0, double c = 0, double d = 0);
    /// Power-form coefficients of one coordinate, highest first.
    static std::vector<double> getCubicCoefficients(double a, double b, double c, double d);
    static std::vector<double> getCubicRoots(double a = 0, double b = 0, double c = 0,
                                             double d = 0);
    static std::vector<double> getQuadraticRoots(double a, double b, double c);
    /// The curve's y at a given x.
    double getYForX(double x, const std::vector<double>* coefficients = nullptr) const;

    Point a;
    Point b;
    Point c;
    Point d;
};

}  // namespace hidden_objects::utils
