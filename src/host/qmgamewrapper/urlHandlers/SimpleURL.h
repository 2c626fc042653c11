#pragma once

#include <optional>
#include <string>

namespace qmgamewrapper::urlHandlers {

/// An outgoing link split at its first "://": the scheme, when it has one, and the rest.
struct SimpleURL {
    std::optional<std::string> protocol;
    std::string rest;

    SimpleURL(std::optional<std::string> protocol, std::string rest)
        : protocol(std::move(protocol)), rest(std::move(rest)) {}

    static SimpleURL parseString(const std::string& link);
    /// scheme + "://" + rest, or the rest alone without a scheme.
    std::string toString() const;
};

}  // namespace qmgamewrapper::urlHandlers
