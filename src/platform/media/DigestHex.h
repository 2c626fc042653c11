#pragma once

#include <openssl/evp.h>

#include <string>
#include <string_view>

namespace platform::media {

/// The digest of bytes under one of the crypto library's algorithms, as lower-case
/// hexadecimal digits; throws when the library does not offer the algorithm.
std::string digestHex(const EVP_MD* algorithm, std::string_view bytes);

}  // namespace platform::media
