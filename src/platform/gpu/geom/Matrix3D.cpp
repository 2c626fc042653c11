/*
 * Builds, chains, applies and inverts 3D affine matrices held as sixteen numbers. Since points are
 * row vectors, a chain of then calls reads in the order its steps take effect, and the translation
 * sits in elements 12 to 14. Inversion and the 2D conversion fill the linear part first and write
 * the translation afterwards.
 */
#include "platform/gpu/geom/Matrix3D.h"

#include <cmath>

namespace platform::gpu {

namespace {

// Takes the 3 x 3 linear part row by row and leaves the translation at zero.
Matrix3D rows(double a, double b, double c, double d, double e, double f, double g, double h,
              double i) {
    return {{a, b, c, 0, d, e, f, 0, g, h, i, 0, 0, 0, 0, 1}};
}

Matrix3D translation(double x, double y, double z) {
    Matrix3D t;
    t.m[12] = x;
    t.m[13] = y;
    t.m[14] = z;
    return t;
}

}  // namespace

Matrix3D Matrix3D::from2D(const Matrix& t) {
    Matrix3D r = rows(t.a, t.b, 0, t.c, t.d, 0, 0, 0, 1);
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

Matrix3D Matrix3D::compose(double x, double y, double z, double scaleX, double scaleY,
                           double rotationX, double rotationY, double rotationZ, double pivotX,
                           double pivotY) {
    double cx = std::cos(rotationX), sx = std::sin(rotationX);
    double cy = std::cos(rotationY), sy = std::sin(rotationY);
    double cz = std::cos(rotationZ), sz = std::sin(rotationZ);
    // The pivot must go before scaling and the position come after the turns: with pivotX = 5,
    // scaleX = 2, x = 100 and no rotation, a local x of 7 becomes (7 - 5) * 2 + 100 = 104.
    return translation(-pivotX, -pivotY, 0)
        .then(rows(scaleX, 0, 0, 0, scaleY, 0, 0, 0, 1))
        .then(rows(1, 0, 0, 0, cx, sx, 0, -sx, cx))
        .then(rows(cy, 0, -sy, 0, 1, 0, sy, 0, cy))
        .then(rows(cz, sz, 0, -sz, cz, 0, 0, 0, 1))
        .then(translation(x, y, z));
}

Matrix3D Matrix3D::then(const Matrix3D& o) const {
    Matrix3D r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += m[row * 4 + k] * o.m[k * 4 + col];
            r.m[row * 4 + col] = sum;
        }
    return r;
}

Vector3D Matrix3D::transform(Vector3D p) const {
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
            p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

std::optional<Matrix3D> Matrix3D::inverted() const {
    auto at = [this](int row, int col) { return m[row * 4 + col]; };
    // The linear part by its adjugate; the translation is then undone through it.
    double c00 = at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
    // Swapping the two products folds in this cofactor's minus sign, so the determinant is a plain
    // sum.
    double c01 = at(1, 2) * at(2, 0) - at(1, 0) * at(2, 2);
    double c02 = at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0);
    double det = at(0, 0) * c00 + at(0, 1) * c01 + at(0, 2) * c02;
    // The limit is absolute: scaleX = scaleY = 1e-7 gives a determinant near 1e-14 and counts as
    // flat too.
    if (std::abs(det) < 1e-12)
        return std::nullopt;
    double k = 1 / det;
    // The adjugate is the transposed cofactor matrix, so c00, c01 and c02 fill the first column
    // here.
    Matrix3D r = rows(c00 * k, (at(0, 2) * at(2, 1) - at(0, 1) * at(2, 2)) * k,
                      (at(0, 1) * at(1, 2) - at(0, 2) * at(1, 1)) * k, c01 * k,
                      (at(0, 0) * at(2, 2) - at(0, 2) * at(2, 0)) * k,
                      (at(0, 2) * at(1, 0) - at(0, 0) * at(1, 2)) * k, c02 * k,
                      (at(0, 1) * at(2, 0) - at(0, 0) * at(2, 1)) * k,
                      (at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0)) * k);
    // The translation of r is still zero here, so this applies the inverted linear part alone;
    // writing elements 12 to 14 earlier would add them in.
    Vector3D t = r.transform({-m[12], -m[13], -m[14]});
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

}  // namespace platform::gpu
