#pragma once

namespace hidden_objects::utils {

/// The nine alignment codes that DisplayUtils::fitIntoRect reads; any other text centres.
class Alignment {
public:
    static constexpr const char* TOP_LEFT = "TL";
    static constexpr const char* TOP = "T";
    static constexpr const char* TOP_RIGHT = "TR";
    static constexpr const char* LEFT = "L";
    static constexpr const char* MIDDLE = "C";
    static constexpr const char* RIGHT = "R";
    static constexpr const char* BOTTOM_LEFT = "BL";
    static constexpr const char* BOTTOM = "B";
    static constexpr const char* BOTTOM_RIGHT = "BR";
};

}  // namespace hidden_objects::utils
