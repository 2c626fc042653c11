#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "platform/classic/Matrix.h"

namespace platform::classic {

class Canvas;
struct Painter;

enum class GradientKind { Linear, Radial };

/// A list of vector drawing steps, replayed when the shape is drawn. Fills apply to the
/// outlines given between a begin...Fill and the next fill or endFill, with the even-odd
/// rule; outlines are stroked with the line style in force.
class Drawing {
public:
    void clear();
    /// A solid fill of an 0xRRGGBB colour.
    void beginFill(uint32_t rgb, double alpha = 1);
    /// A gradient fill; colours, alphas and ratios (0..255) go together stop by stop. The
    /// matrix places the gradient box (see Matrix::gradientBox). Stops beyond the shortest
    /// of the three lists are ignored.
    void beginGradientFill(GradientKind kind, std::vector<uint32_t> colors,
                           std::vector<double> alphas, std::vector<double> ratios,
                           const Matrix& matrix = {});
    /// A fill with a picture, tiled when `repeat`, placed by the matrix.
    void beginPictureFill(std::shared_ptr<const Canvas> picture, const Matrix& matrix = {},
                          bool repeat = true, bool smooth = false);
    void endFill();
    /// The outline style; a thickness that is not a number means no outline. Pixel hinting
    /// puts outline points on whole pixels so thin lines stay crisp.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t rgb = 0,
                   double alpha = 1, bool pixelHinting = false);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    /// A quadratic curve through a control point to an anchor point.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    /// A rectangle whose corners are rounded by an ellipse of that width and height (the
    /// height defaults to the width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    /// A rectangle with a radius of its own for each corner (0 keeps a corner square).
    void drawRoundRectCorners(double x, double y, double width, double height, double topLeft,
                              double topRight, double bottomLeft, double bottomRight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    bool empty() const { return steps_.empty(); }
    /// The area covered by fills and outlines.
    Rect bounds() const;
    /// Whether a fill or an outline covers the point.
    bool hits(Point p) const;
    void replay(Painter& painter) const;

private:
    struct Solid {
        uint32_t rgb;
        double alpha;
    };
    struct Gradient {
        GradientKind kind;
        std::vector<uint32_t> colors;
        std::vector<double> alphas, ratios;
        Matrix matrix;
    };
    struct Picture {
        std::shared_ptr<const Canvas> picture;
        Matrix matrix;
        bool repeat, smooth;
    };
    struct EndFill {};
    struct Line {
        double thickness;
        uint32_t rgb;
        double alpha;
        bool pixelHinting;
    };
    struct Move {
        double x, y;
    };
    struct LineTo {
        double x, y;
    };
    struct Curve {
        double cx, cy, x, y;
    };
    struct RoundRect {
        double x, y, w, h;
        double rx[4], ry[4];  // corner radii: top left, top right, bottom right, bottom left
    };
    struct Ellipse {
        double x, y, w, h;
    };
    using Step = std::variant<Solid, Gradient, Picture, EndFill, Line, Move, LineTo, Curve,
                              RoundRect, Ellipse>;
    enum class Mode { Paint, Measure, Hit };
    struct Replay;

    void run(Replay& r) const;

    std::vector<Step> steps_;
};

}  // namespace platform::classic
