#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/hidden_objects/utils/Color.h"
#include "platform/classic/ImageNode.h"
#include "platform/media/PixelBuffer.h"

namespace hidden_objects::utils {

/// An ordered list of colours with a cursor that hands them out in turn (clockwise,
/// counter-clockwise or back and forth), bulk edits, sorting and two sample drawings. The
/// list holds the callers' colour objects, not copies; one object may stand more than once.
class ColorWheel {
public:
    static constexpr int SAMPLE_SQUARE_SIZE = 150;
    static constexpr const char* CLOCKWISE = "rotationModeClockWise";
    static constexpr const char* COUNTER_CLOCKWISE = "rotationModeCounterClockWise";
    static constexpr const char* PINGPONG = "rotationModePingPong";

    explicit ColorWheel(std::shared_ptr<Color> firstColor = nullptr);

    /// A wheel of at most max distinct colours of the picture (alpha ignored).
    static ColorWheel fromImage(const platform::media::PixelBuffer& bitmap, int max = 10,
                                double tolerance = 0.1);

    void addColor(std::shared_ptr<Color> color);
    /// Whether a colour with the same packed value was added.
    bool hasColor(const Color& color) const;
    /// Whether a colour of the list has exactly equal channels.
    bool contains(const Color& newColor) const;
    /// The colour at the cursor, after which the cursor moves on by the rotation mode. An
    /// empty wheel has none to give and answers a new black colour.
    std::shared_ptr<Color> getColor();
    /// The list itself.
    const std::vector<std::shared_ptr<Color>>& getAsList() const { return _list; }
    size_t length() const { return _list.size(); }

    const std::string& rotationMode() const { return _rotationMode; }
    void setRotationMode(const std::string& mode) { _rotationMode = mode; }

    void brighten(double amount = 10);
    void darken(double amount = 10);
    void saturate(double amount = 10);
    void deSaturate(double amount = 10);

    /// A new wheel of copies of the colours; cursor, direction and mode start afresh.
    ColorWheel copy() const;
    /// Appends the other wheel's colours (the same objects).
    void mix(const ColorWheel& secondWheel);

    void shuffle();
    /// Greatest first.
    void sortByBrightness();
    void sortBySaturation();
    void sortByHue();

    /// A ring of the colours, the colour bar and an optional title, in a 150 square.
    std::shared_ptr<platform::classic::ImageNode> getColorWheelSample(
        const std::optional<std::string>& title = std::nullopt, int rotations = 1);
    /// 100 random rings in the colours, the colour bar and an optional title.
    std::shared_ptr<platform::classic::ImageNode> getColorSample(
        const std::optional<std::string>& title = std::nullopt);

    // What tests read.
    size_t cursor() const { return _index; }

private:
    void advance();
    void sortBy(double (Color::*component)() const);

    std::vector<std::shared_ptr<Color>> _list;
    size_t _index = 0;
    std::map<uint32_t, std::shared_ptr<Color>> _hash;
    int _pingPongValue = 1;
    std::string _rotationMode = CLOCKWISE;
};

}  // namespace hidden_objects::utils
