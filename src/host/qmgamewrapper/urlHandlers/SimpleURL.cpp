/*
 * Splits a link into scheme and rest, and joins them again without loss.
 */
#include "host/qmgamewrapper/urlHandlers/SimpleURL.h"

namespace qmgamewrapper::urlHandlers {

SimpleURL SimpleURL::parseString(const std::string& link) {
    const size_t at = link.find("://");
    if (at == std::string::npos)
        return {std::nullopt, link};
    return {link.substr(0, at), link.substr(at + 3)};
}

std::string SimpleURL::toString() const {
    return protocol ? *protocol + "://" + rest : rest;
}

}  // namespace qmgamewrapper::urlHandlers
