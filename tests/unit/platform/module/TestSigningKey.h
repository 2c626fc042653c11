#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::module::test {

/// An Ed25519 key pair made fresh for one test: signs bytes and gives its public key as PEM.
class TestSigningKey {
public:
    TestSigningKey();
    ~TestSigningKey();
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    std::vector<uint8_t> sign(const std::vector<uint8_t>& data) const;
    std::string publicKeyPem() const;

private:
    struct Key;
    std::unique_ptr<Key> key_;
};

}  // namespace platform::module::test
