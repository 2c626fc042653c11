#pragma once

#include <cstdint>
#include <string>

namespace qmgamewrapper {

/// The store or device family a build is made for, and its platform name: the name, never
/// the code, is what leaves the host.
struct PlatformType {
    static constexpr int32_t NOOK = 0;
    static constexpr int32_t AMAZON = 1;
    static constexpr int32_t DESKTOP = 2;
    static constexpr int32_t SAMSUNG = 3;
    static constexpr int32_t APPWORLD = 4;
    static constexpr int32_t NABI = 5;
    static constexpr int32_t GOOGLEPLAY = 6;
    static constexpr int32_t ARK = 7;
    static constexpr int32_t SNAPPCLOUD = 8;
    static constexpr int32_t IOS = 9;
    static constexpr int32_t MEEP = 10;
    static constexpr int32_t MOBIROO = 11;
    static constexpr int32_t TSTORE = 12;
    static constexpr int32_t SYNAPSY = 13;
    static constexpr int32_t APPEBEE = 14;
    static constexpr int32_t MOBILE8 = 15;
    static constexpr int32_t OPERA = 16;

    /// "unknown" for a code outside 0 to 16.
    static std::string platformToString(int32_t code);
};

}  // namespace qmgamewrapper
