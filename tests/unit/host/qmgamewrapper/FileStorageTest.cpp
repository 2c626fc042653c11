/*
 * Checks which copy of a file the game gets: one stored earlier, given as an app-storage address,
 * or the packaged one, given as the unchanged name. Lookup flattens the name, refuses names that
 * could leave the folder, and for code-bearing files also wants a signature that fits the public
 * key in the settings. The fixture therefore sets up folders and key before each test, and the
 * tests plant files directly or through storeFile.
 */
#include "host/qmgamewrapper/FileStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSigningKey.h"
#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper {
namespace {

namespace fs = std::filesystem;
using platform::module::test::TestSigningKey;

class FileStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(app.path());
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        ALSettings::loadXML("<application><id>moss.lantern</id><description><text lang=\"pbk\">" +
                            key.publicKeyPem() + "</text></description></application>");
    }

    // Writes below storage without going through FileStorage, so the name is used as given and no
    // flattening or refusal applies.
    void put(const std::string& relative, const std::string& bytes = "x") {
        const auto path = storage.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The signature stands beside the file under the same name plus ".sig". The bytes signed are
    // passed separately from the file's, which lets a test sign the wrong content.
    void sign(const std::string& relative, const std::string& bytes) {
        auto sig = key.sign({bytes.begin(), bytes.end()});
        put(relative + ".sig", std::string(sig.begin(), sig.end()));
    }

    fakes::TempFolder app;
    fakes::TempFolder storage;
    TestSigningKey key;
};

TEST_F(FileStorageTest, AStoredCopyWinsUnderItsFlattenedName) {
    EXPECT_EQ(FileStorage::getFilePath("notes.xml"), "notes.xml");
    put("notes.xml", "");  // even an empty copy wins
    put("a_b/c.xml");
    put("a/b/d.xml");
    fs::create_directories(storage.path() / "folder.xml");
    // Lookup turns just the first slash into an underscore: a/b/c.xml is sought at a_b/c.xml and
    // found, while the copy planted at a/b/d.xml is missed because a_b/d.xml does not exist. A
    // directory also counts as a stored copy.
    const std::pair<const char*, const char*> cases[] = {
        {"notes.xml", "app-storage:/notes.xml"},
        {"a/b/c.xml", "app-storage:/a_b/c.xml"},
        {"a/b/d.xml", "a/b/d.xml"},
        {"folder.xml", "app-storage:/folder.xml"},
        {"missing.xml", "missing.xml"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FileStorage::getFilePath(name), expected) << name;
}

TEST_F(FileStorageTest, NamesLeavingTheFolderAreRefused) {
    platform::runtime::LogCapture log;
    put("secret.xml");
    // A refused name comes back unchanged from a lookup but throws on a store, since a write has
    // no packaged file to fall back on. Backslashes count as separators, and the empty name is
    // refused too.
    for (const char* name : {"../secret.xml", "a/../../secret.xml", "/etc/passwd", "\\x.xml",
                             "a\\..\\secret.xml", ""}) {
        EXPECT_EQ(FileStorage::getFilePath(name), name);
        EXPECT_THROW(FileStorage::storeFile(name, {1}), std::invalid_argument) << name;
    }
    EXPECT_TRUE(log.contains("refused the file name"));
}

TEST_F(FileStorageTest, StoringReplacesTheWholeCopy) {
    FileStorage::storeFile("x/y.xml", {'l', 'o', 'n', 'g', 'e', 'r'});
    FileStorage::storeFile("x/y.xml", {'s', 'h'});
    EXPECT_EQ(FileStorage::getFilePath("x/y.xml"), "app-storage:/x_y.xml");
    EXPECT_EQ(platform::storage::Files::readText("app-storage:/x_y.xml"), "sh");
    FileStorage::storeFile("a\\b/c.xml", {'1'});
    EXPECT_TRUE(fs::exists(storage.path() / "a_b_c.xml"));
}

TEST_F(FileStorageTest, CodeBearingCopiesNeedAValidSignature) {
    platform::runtime::LogCapture log;
    put("game.clip", "module");
    EXPECT_EQ(FileStorage::getFilePath("game.clip"), "game.clip");
    // A signature over other bytes is as good as none. The answer changes with each new signature,
    // so it is worked out anew on every lookup.
    sign("game.clip", "other bytes");
    EXPECT_EQ(FileStorage::getFilePath("game.clip"), "game.clip");
    sign("game.clip", "module");
    EXPECT_EQ(FileStorage::getFilePath("game.clip"), "app-storage:/game.clip");
    EXPECT_TRUE(log.contains("has no valid signature"));
    // This descriptor has no pbk entry; without a key even the matching signature above no longer
    // counts.
    ALSettings::loadXML("<application><id>moss.lantern</id></application>");
    EXPECT_EQ(FileStorage::getFilePath("game.clip"), "game.clip");
}

}  // namespace
}  // namespace qmgamewrapper
