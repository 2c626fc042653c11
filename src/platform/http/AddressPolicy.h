#pragma once

#include <optional>
#include <string>

namespace platform::http {

/// Which addresses may be fetched: https always, plain http only on this machine's loopback
/// (local test servers), nothing else.
class AddressPolicy {
public:
    /// Why the address may not be fetched, or nothing when it may.
    static std::optional<std::string> refusal(const std::string& address);
};

}  // namespace platform::http
