/*
 * Both overloads end in digestHex with OpenSSL's SHA-256; the vector one passes a view of its
 * bytes.
 */
#include "platform/media/Sha256.h"

#include "platform/media/DigestHex.h"

namespace platform::media {

std::string sha256Hex(std::string_view bytes) {
    return digestHex(EVP_sha256(), bytes);
}

std::string sha256Hex(const std::vector<uint8_t>& bytes) {
    return sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::media
