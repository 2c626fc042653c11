#pragma once

#include <string>

namespace qmgamewrapper::adservices::rewarded {

/// A random id made once for this install and kept in the app's storage, that ad networks
/// may know the player by when the system's advertising id is limited or missing. It says
/// nothing of the device and goes with the app's data.
class InstallId {
public:
    static constexpr const char* STORE = "rewardedNetworkUser";
    static constexpr const char* KEY = "userId";

    /// The kept id, made and kept on first use; a fresh id for the run when nothing can be kept.
    static std::string get();
    /// 32 random hexadecimal digits from the system's random source.
    static std::string make();
};

}  // namespace qmgamewrapper::adservices::rewarded
