/*
 * Checks the two ways of loading a module file, each with its own proof. A module in the
 * application folder must match the SHA-256 digest recorded beside it; a copy in the storage
 * folder must carry a signature that verifies with the public key passed in. The fixture puts a
 * good file in both places, and the table tests break one thing per row, expecting no module and
 * an error that tells the reason. Both loaders also refuse paths that lead out of their folder.
 */
#include "platform/module/ModuleFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ModuleBytes.h"
#include "TestSigningKey.h"
#include "fakes/TempFolder.h"
#include "platform/media/Sha256.h"
#include "platform/runtime/Folders.h"

namespace platform::module {
namespace {

constexpr const char* kFile = "updates/counter.clip";

class ModuleFilesTest : public ::testing::Test {
protected:
    // Each fixture has its own temporary folders, so Folders must be pointed at them again for
    // every test. Both copies start out loadable, so a refusal comes from what the test itself
    // changed.
    void SetUp() override {
        runtime::Folders::configure(app.path(), storage.path(), documents.path());
        shipWithDigest(test::counterModuleBytes());
        storeSigned(test::counterModuleBytes());
    }

    /// Writes the bytes as the application folder's module, with the digest a build records.
    void shipWithDigest(const std::vector<uint8_t>& bytes) {
        test::writeFile(app / kFile, bytes);
        writeDigest(media::sha256Hex(bytes) + "\n");
    }
    void writeDigest(const std::string& text) {
        test::writeFile(app / (std::string(kFile) + ".sha256"),
                        std::vector<uint8_t>(text.begin(), text.end()));
    }

    /// Writes the bytes as the storage copy, with the signature of the trusted key.
    void storeSigned(const std::vector<uint8_t>& bytes) {
        test::writeFile(storage / kFile, bytes);
        test::writeFile(storage / (std::string(kFile) + ".sig"), key.sign(bytes));
    }

    // The error has to come in by reference: the load that fills it is an argument of the same
    // call, and arguments have no fixed order of evaluation, so a copy could be taken before the
    // message is written.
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

TEST_F(ModuleFilesTest, RefusesAnApplicationModuleThatDoesNotMatchItsRecordedDigest) {
    // The loader's header checks pass for these, and the last bytes (section headers) are
    // never mapped: only the digest tells the damage.
    auto damaged = test::counterModuleBytes();
    // Flips a single bit and keeps the length, while the next variant keeps the content and loses
    // one byte.
    damaged.back() ^= 0x01;
    auto shorter = test::counterModuleBytes();
    shorter.resize(shorter.size() - 1);
    const std::string good = media::sha256Hex(test::counterModuleBytes());

    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* fragment;
    };
    // Text after the digest is taken for a file name, so " x" is refused as the line of another
    // file, just like "  other.clip".
    std::vector<Case> cases = {
        {"damaged", [&] { test::writeFile(app / kFile, damaged); }, "digest differs"},
        {"cut short", [&] { test::writeFile(app / kFile, shorter); }, "digest differs"},
        {"no digest", [&] { std::filesystem::remove(app / (std::string(kFile) + ".sha256")); },
         "no recorded digest"},
        {"digest of another file", [&] { writeDigest(std::string(64, '0')); }, "digest differs"},
        {"digest with more after it", [&] { writeDigest(good + " x"); }, "of another file"},
        {"line of another file", [&] { writeDigest(good + "  other.clip\n"); }, "of another file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the good module and its digest, so that no row sees what an earlier one damaged
        // or removed.
        shipWithDigest(test::counterModuleBytes());
        c.arrange();
        std::string error;
        expectRefused(ModuleFiles::loadFromApplication(kFile, &error), error, c.fragment);
    }
}

// The digest file may hold the digest alone or the line the standard tools write, in
// either letter case.
TEST_F(ModuleFilesTest, AcceptsTheStandardDigestForms) {
    const std::string good = media::sha256Hex(test::counterModuleBytes());
    std::string upper = good;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A name may follow after two spaces or after a space and an asterisk. It is the file name
    // alone, counter.clip, although the module is asked for as updates/counter.clip. The line may
    // end in LF, in CR LF or in nothing.
    for (const std::string& text : {good, good + "\r\n", upper + "\n", good + "  counter.clip\n",
                                    good + " *counter.clip\n", upper + "  counter.clip"}) {
        SCOPED_TRACE(text);
        writeDigest(text);
        std::string error;
        EXPECT_TRUE(ModuleFiles::loadFromApplication(kFile, &error)) << error;
    }
}

TEST_F(ModuleFilesTest, LoadsAStorageCopyWhoseSignatureVerifies) {
    std::string error;
    auto module = ModuleFiles::loadFromStorage(kFile, key.publicKeyPem(), &error);
    ASSERT_TRUE(module) << error;
    EXPECT_TRUE(module->findClass("fakes.module.Counter"));
}

TEST_F(ModuleFilesTest, RefusesStorageCopiesThatDoNotVerify) {
    auto tampered = test::counterModuleBytes();
    // One changed bit in the middle must be enough to break the signature.
    tampered[tampered.size() / 2] ^= 0x01;
    // Takes the good signature that SetUp stored, before any row overwrites it.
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
    // The key rows arrange nothing: file and signature stay good, and only the key passed in is
    // wrong. A signature of 3 bytes, where Ed25519 has 64, is reported as a mismatch, while a
    // missing one has its own message.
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
        // Puts back both the file and its signature, since a row may have spoiled either.
        storeSigned(test::counterModuleBytes());
        c.arrange();
        std::string error;
        expectRefused(ModuleFiles::loadFromStorage(kFile, c.publicKey, &error), error, c.fragment);
    }
}

TEST_F(ModuleFilesTest, RefusesPathsThatLeaveTheirFolder) {
    // A good module outside both folders, with neither digest nor signature beside it. The
    // messages expected below are about the path, so the path is checked before either proof.
    test::writeFile(documents / "counter.clip", test::counterModuleBytes());
    auto outside = (documents / "counter.clip").string();
    struct Case {
        std::string path;
        const char* fragment;
    };
    // The third row goes down one folder and up two, so it starts inside the folder and ends
    // outside.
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
    // SetUp writes only below updates, so the top of the application folder has no such file.
    expectRefused(ModuleFiles::loadFromApplication("missing.clip", &error), error, "cannot read");
}

}  // namespace
}  // namespace platform::module
