/*
 * Verifies a detached Ed25519 signature in one pass with OpenSSL: the PEM key is parsed, its type
 * checked, then the whole data verified. Each failure goes through one helper that clears
 * OpenSSL's error queue and reports the reason, and each OpenSSL object is freed by its smart
 * pointer.
 */
#include "platform/module/SignatureCheck.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace platform::module {

namespace {
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

Key readPublicKey(const std::string& pem) {
    // The BIO reads the string's memory without copying it, so pem must outlive the BIO, as it
    // does here.
    Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    if (!bio)
        return {nullptr, &EVP_PKEY_free};
    return {PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free};
}
}  // namespace

bool SignatureCheck::verify(const std::vector<uint8_t>& data, const std::vector<uint8_t>& signature,
                            const std::string& publicKeyPem, std::string* error) {
    auto fail = [&](const std::string& reason) {
        // Leave no stale entries behind for the next user of the library's error queue.
        ERR_clear_error();
        if (error)
            *error = reason;
        return false;
    };
    Key key = readPublicKey(publicKeyPem);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        return fail("the public key is not an Ed25519 key in PEM form");
    }
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing; OpenSSL rejects one here.
    if (!context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        return fail("cannot start the signature check");
    }
    // Only 1 means a match: 0 is a mismatch and negative values are errors, so both are refused.
    if (EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(),
                         data.size()) != 1) {
        return fail("the signature does not match");
    }
    return true;
}

}  // namespace platform::module
