/*
 * Runs OpenSSL's init, update and final steps over the bytes in one go, then writes the digest out
 * as text, two digits a byte.
 */
#include "platform/media/DigestHex.h"

#include <memory>
#include <stdexcept>

namespace platform::media {

std::string digestHex(const EVP_MD* algorithm, std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The chain stops at the first failure, so a null context or algorithm is never passed on; ctx
    // frees itself on the throw too.
    if (!ctx || !algorithm || EVP_DigestInit_ex(ctx.get(), algorithm, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) {
        throw std::runtime_error("a digest is not available from the crypto library");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace platform::media
