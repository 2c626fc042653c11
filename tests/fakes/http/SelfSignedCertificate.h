#pragma once

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace fakes::http {

/// A fresh key and a certificate for 127.0.0.1 signed by that key alone, so that no client
/// that verifies its peer trusts it.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* certificate() const { return certificate_; }
    EVP_PKEY* key() const { return key_; }

private:
    EVP_PKEY* key_ = nullptr;
    X509* certificate_ = nullptr;
};

}  // namespace fakes::http
