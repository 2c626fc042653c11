#include "platform/module/ModuleFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModuleBytes.h"
#include "TestSigningKey.h"
#include "fakes/TempFolder.h"
#include "platform/runtime/Folders.h"

namespace platform::module {
namespace {

constexpr const char* kFile = "updates/counter.clip";

class ModuleFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::Folders::configure(app.path(), storage.path(), documents.path());
        test::writeFile(app / kFile, test::counterModuleBytes());
        storeSigned(test::counterModuleBytes());
    }

    /// Writes the bytes as the storage copy, with the signature of the trusted key.
    void storeSigned(const std::vector<uint8_t>& bytes) {
        test::writeFile(storage / kFile, bytes);
        test::writeFile(storage / (std::string(kFile) + ".sig"), key.sign(bytes));
    }

    static void expectRefused(std::optional<Module> module, const std::string& error,
                              const std::string& fragment) {
        EXPECT_FALSE(module);
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }

    fakes::TempFolder app, storage, documents;
    test::TestSigningKey key;
};

TEST_F(ModuleFilesTest, LoadsFromTheApplicationFolder) {
    std::string error;
    auto module = ModuleFiles::loadFromApplication(kFile, &error);
    ASSERT_TRUE(module) << error;
    EXPECT_TRUE(module->findClass("fakes.module.Counter"));
}

TEST_F(ModuleFilesTest, LoadsAStorageCopyWhoseSignatureVerifies) {
    std::string error;
    auto module = ModuleFiles::loadFromStorage(kFile, key.publicKeyPem(), &error);
    ASSERT_TRUE(module) << error;
    EXPECT_TRUE(module->findClass("fakes.module.Counter"));
}

TEST_F(ModuleFilesTest, RefusesStorageCopiesThatDoNotVerify) {
    auto tampered = test::counterModuleBytes();
    tampered[tampered.size() / 2] ^= 0x01;
    auto signature = test::readFile(storage / (std::string(kFile) + ".sig"));
    auto badSignature = signature;
    badSignature[0] ^= 0x01;
    test::TestSigningKey otherKey;

    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string publicKey;
        const char* fragment;
    };
    std::vector<Case> cases = {
        {"tampered file", [&] { test::writeFile(storage / kFile, tampered); }, key.publicKeyPem(),
         "signature does not match"},
        {"tampered signature",
         [&] { test::writeFile(storage / (std::string(kFile) + ".sig"), badSignature); },
         key.publicKeyPem(), "signature does not match"},
        {"short signature",
         [&] {
             test::writeFile(storage / (std::string(kFile) + ".sig"), {1, 2, 3});
         },
         key.publicKeyPem(), "signature does not match"},
        {"missing signature",
         [&] { std::filesystem::remove(storage / (std::string(kFile) + ".sig")); },
         key.publicKeyPem(), "no signature"},
        {"other key", [] {}, otherKey.publicKeyPem(), "signature does not match"},
        {"no key", [] {}, "", "no public key"},
        {"not a key", [] {}, "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n",
         "not an Ed25519 key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeSigned(test::counterModuleBytes());
        c.arrange();
        std::string error;
        expectRefused(ModuleFiles::loadFromStorage(kFile, c.publicKey, &error), error, c.fragment);
    }
}

TEST_F(ModuleFilesTest, RefusesPathsThatLeaveTheirFolder) {
    test::writeFile(documents / "counter.clip", test::counterModuleBytes());
    auto outside = (documents / "counter.clip").string();
    struct Case {
        std::string path;
        const char* fragment;
    };
    std::vector<Case> cases = {
        {outside, "absolute paths are not allowed"},
        {"../" + documents.path().filename().string() + "/counter.clip", "\"..\" is not allowed"},
        {"updates/../../counter.clip", "\"..\" is not allowed"},
        {"", "no file name"},
        {"updates/", "no file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        expectRefused(ModuleFiles::loadFromApplication(c.path, &error), error, c.fragment);
        expectRefused(ModuleFiles::loadFromStorage(c.path, key.publicKeyPem(), &error), error,
                      c.fragment);
    }
}

TEST_F(ModuleFilesTest, MissingFileGivesAReason) {
    std::string error;
    expectRefused(ModuleFiles::loadFromApplication("missing.clip", &error), error, "cannot read");
}

}  // namespace
}  // namespace platform::module
