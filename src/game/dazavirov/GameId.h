#pragma once

#include <string>

namespace dazavirov {

/// The game's id on the bridge: the store package id of the app, the package prefix followed
/// by the application id of the application descriptor. The host forms its ids the same way.
struct GameId {
    static constexpr const char* packagePrefix = "com.tembrik.";

    static std::string forApplication(const std::string& applicationId) {
        return packagePrefix + applicationId;
    }
};

}  // namespace dazavirov
