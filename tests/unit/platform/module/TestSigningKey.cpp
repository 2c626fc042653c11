/*
 * Generates an Ed25519 key pair on construction, signs byte buffers with its private half and
 * writes its public half as PEM through a memory BIO. The OpenSSL handle sits in a struct
 * completed here, which keeps OpenSSL out of the header.
 */
#include "TestSigningKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>

namespace platform::module::test {

struct TestSigningKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

TestSigningKey::TestSigningKey() : key_(std::make_unique<Key>()) {
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    bool made =
        context && EVP_PKEY_keygen_init(context) == 1 && EVP_PKEY_keygen(context, &key_->pkey) == 1;
    // Freed before the throw so that a failure doesn't leak it; a null context is accepted.
    EVP_PKEY_CTX_free(context);
    if (!made)
        throw std::runtime_error("cannot make an Ed25519 key");
}

// Defined where Key is complete, since unique_ptr cannot delete an incomplete type.
TestSigningKey::~TestSigningKey() = default;

std::vector<uint8_t> TestSigningKey::sign(const std::vector<uint8_t>& data) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::vector<uint8_t> signature(64);
    size_t length = signature.size();
    // Ed25519 does its own hashing, so the digest is null and the whole message goes through one
    // call.
    bool signedOk =
        context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key_->pkey) == 1 &&
        EVP_DigestSign(context, signature.data(), &length, data.data(), data.size()) == 1;
    EVP_MD_CTX_free(context);
    if (!signedOk)
        throw std::runtime_error("cannot sign");
    signature.resize(length);
    return signature;
}

std::string TestSigningKey::publicKeyPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key_->pkey);
    char* text = nullptr;
    long length = BIO_get_mem_data(bio, &text);
    // Copied before BIO_free, because the BIO owns the memory behind text.
    std::string pem(text, static_cast<size_t>(length));
    BIO_free(bio);
    return pem;
}

}  // namespace platform::module::test
