#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::module {

/// Checks a detached Ed25519 signature of a file's bytes.
class SignatureCheck {
public:
    /// True when `signature` (64 raw bytes) signs `data` under the public key, given as PEM
    /// text ("-----BEGIN PUBLIC KEY-----"); otherwise false and the reason in `error`.
    static bool verify(const std::vector<uint8_t>& data, const std::vector<uint8_t>& signature,
                       const std::string& publicKeyPem, std::string* error = nullptr);
};

}  // namespace platform::module
