/*
 * Declares a stateless front for the host's coin operations. The game reaches it through the
 * static DAZaviROV::coins, and its methods are const because that object is.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace dazavirov {

/// The host's coin service; every operation is one direct call of the host facade.
class CoinsAPI {
public:
    void init(const std::string& appId, int32_t gameId) const;
    bool loggedIn() const;
    std::optional<std::string> username() const;
    // Success and failure are optional; the empty default means the game wants no answer.
    void grantCurrency(const std::string& currency, int32_t amount, const std::string& reason,
                       const std::string& trigger, const ::platform::value::Function& success = {},
                       const ::platform::value::Function& failure = {}) const;
    void spendCurrency(const std::string& currency, int32_t amount, const std::string& reason,
                       const std::string& trigger, const ::platform::value::Function& success = {},
                       const ::platform::value::Function& failure = {}) const;

private:
    // Needed in this direction so that DAZaviROV can construct its static member; the matching
    // friend declaration over there opens apiCall() and guarded() to this class.
    friend class DAZaviROV;
    CoinsAPI() = default;
};

}  // namespace dazavirov
