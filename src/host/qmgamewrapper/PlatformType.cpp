/*
 * Turns a platform code into its name by indexing a fixed table, so the names must stay in the
 * order of the PlatformType constants: 9 gives "ios".
 */
#include "host/qmgamewrapper/PlatformType.h"

#include <array>

namespace qmgamewrapper {

std::string PlatformType::platformToString(int32_t code) {
    static constexpr std::array<const char*, 17> kNames = {
        "nook",       "amazon",  "desktop",    "samsung", "appworld", "nabi",
        "googleplay", "ark",     "snappcloud", "ios",     "meep",     "mobiroo",
        "tstore",     "synapsy", "appebee",    "mobile8", "opera"};
    if (code < 0 || code >= int32_t(kNames.size()))
        return "unknown";
    return kNames[size_t(code)];
}

}  // namespace qmgamewrapper
