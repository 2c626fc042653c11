/*
 * Turns an address into a reason for refusing it, or nothing when it may be fetched; the exact
 * comparisons rely on Address having lower-cased the scheme.
 */
#include "platform/http/AddressPolicy.h"

#include "platform/http/Address.h"

namespace platform::http {

std::optional<std::string> AddressPolicy::refusal(const std::string& address) {
    auto parsed = Address::parse(address);
    if (!parsed)
        return "not an absolute address";
    if (parsed->scheme() == "https")
        return std::nullopt;
    if (parsed->scheme() == "http") {
        if (parsed->isLoopback())
            return std::nullopt;
        return "plain http is refused for " + parsed->host();
    }
    return "scheme " + parsed->scheme() + " is refused";
}

}  // namespace platform::http
