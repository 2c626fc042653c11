#pragma once

#include <string>

namespace qmgamewrapper {

/// A one-line account of the build settings for the start-up log. Only the values of keys
/// known to hold plain switches, sizes and names are shown; every other key (network ids,
/// app keys, signatures, secrets) is named without its value.
class SettingsReport {
public:
    static std::string describe();
};

}  // namespace qmgamewrapper
