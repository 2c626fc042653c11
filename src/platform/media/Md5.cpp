/*
 * Both overloads end in digestHex with OpenSSL's MD5; the vector one passes a view of its bytes.
 */
#include "platform/media/Md5.h"

#include "platform/media/DigestHex.h"

namespace platform::media {

std::string md5Hex(std::string_view bytes) {
    return digestHex(EVP_md5(), bytes);
}

std::string md5Hex(const std::vector<uint8_t>& bytes) {
    return md5Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform::media
