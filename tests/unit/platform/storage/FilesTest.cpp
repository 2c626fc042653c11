/*
 * Checks how address texts are parsed into a root plus a relative path, and how file calls behave
 * on those addresses. The first tests use the parser alone; the others run real file calls in a
 * temporary tree that the fixture builds and hands to the folder settings before each body. The
 * application root may only be read, while the storage and documents roots take writes. A call
 * that fails returns an empty or false result and leaves a log line, so the tests look at both.
 */
#include "platform/storage/Files.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

using namespace platform::storage;
using platform::runtime::Folders;
using platform::runtime::LogCapture;

namespace {
struct FilesFixture : ::testing::Test {
    fakes::TempFolder root;

    // Only the application tree is created here. The storage folder is named but not made, so a
    // first write has to create it along with any parents.
    void SetUp() override {
        std::filesystem::create_directories(root / "app" / "game" / "maps");
        std::ofstream(root / "app" / "game" / "maps" / "map1.jpg") << "jpeg";
        Folders::configure(root / "app", root / "storage", root / "documents");
    }
};
}  // namespace

TEST(FileAddress, AcceptedFormsNameAPathInsideTheirRoot) {
    struct Case {
        const char* text;
        FileRoot root;
        const char* relative;
    };
    const Case cases[] = {
        {"app:/game/maps/map1.jpg", FileRoot::Application, "game/maps/map1.jpg"},
        {"app-storage:/a_b/c.clip", FileRoot::Storage, "a_b/c.clip"},
        {"documents:/image_for_share.jpg", FileRoot::Documents, "image_for_share.jpg"},
        {"game/config.xml", FileRoot::Application, "game/config.xml"},
        {"a\\b.clip", FileRoot::Application, "a/b.clip"},
        {"./a//b/.", FileRoot::Application, "a/b"},
        {"app-storage:", FileRoot::Storage, ""},
        {"app:///x", FileRoot::Application, "x"},
        {"a/b:c", FileRoot::Application, "a/b:c"},
    };
    for (const auto& c : cases) {
        // The rows cover the rewriting rules: a text with no scheme falls to the application root,
        // backslashes become slashes, and empty or "." parts vanish, so "./a//b/." gives "a/b". A
        // colon after the first slash is plain text, as in "a/b:c".
        auto parsed = FileAddress::parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->root(), c.root) << c.text;
        EXPECT_EQ(parsed->relative(), c.relative) << c.text;
        // Parsing the printed form must give an equal address, so the text form can be stored and
        // read back without loss.
        EXPECT_EQ(FileAddress::parse(parsed->toString()), parsed) << c.text;
    }
}

TEST(FileAddress, AddressesThatWouldLeaveTheirRootAreRefused) {
    // What counts is the depth reached on the way: in "a/../../x" the first ".." returns to the
    // root and the second steps above it. A leading slash, an unknown scheme, a drive letter and a
    // control character are refused too.
    for (const char* text :
         {"", "../x", "a/../../x", "app:/../x", "app-storage:/a/../../b", "documents:/..",
          "a\\..\\..\\x", "/etc/passwd", "\\x", "file:///etc/passwd", "http://host/x",
          "javascript:alert(1)", "C:\\x", "a/\x01/b"}) {
        EXPECT_FALSE(FileAddress::parse(text)) << text;
    }
    auto folder = FileAddress::parse("app-storage:/bundles");
    EXPECT_EQ(folder->resolve("x/y.clip")->toString(), "app-storage:/bundles/x/y.clip");
    // Resolving obeys the same limits as parsing, so a child path can neither climb out of its
    // folder nor restart from "/".
    EXPECT_FALSE(folder->resolve("../y"));
    EXPECT_FALSE(folder->resolve("/etc/passwd"));
}

TEST_F(FilesFixture, ReadsTheApplicationFolderButNeverWritesIt) {
    EXPECT_TRUE(Files::exists("game/maps/map1.jpg"));
    EXPECT_TRUE(Files::isFolder("app:/game/maps"));
    EXPECT_EQ(Files::readText("app:/game/maps/map1.jpg"), "jpeg");
    LogCapture log;
    EXPECT_FALSE(Files::write("app:/game/new.txt", "x"));
    EXPECT_FALSE(Files::remove("game/maps/map1.jpg"));
    EXPECT_FALSE(Files::createFolder("app:/more"));
    EXPECT_TRUE(log.contains("read only"));
    // The earlier remove must have had no effect, beyond returning false.
    EXPECT_TRUE(Files::exists("game/maps/map1.jpg"));
}

TEST_F(FilesFixture, WritesReadsListsAndDeletesInTheWritableFolders) {
    ASSERT_TRUE(Files::write("app-storage:/a_b/c.clip", "a much longer first content"));
    // The second content is shorter than the first, so leftover bytes would show up if a write did
    // not replace the whole file. The zero byte shows that content is not cut at a terminator.
    ASSERT_TRUE(Files::write("app-storage:/a_b/c.clip", std::vector<uint8_t>{0, 1, 255}));
    EXPECT_EQ(Files::readBytes("app-storage:/a_b/c.clip"), (std::vector<uint8_t>{0, 1, 255}));
    ASSERT_TRUE(Files::write("app-storage:/a_b/d.clip", "d"));
    ASSERT_TRUE(Files::createFolder("app-storage:/a_b/sub"));
    // The vectors are compared in order, so the listing must come back as bare names in this
    // order, with files and folders together.
    EXPECT_EQ(Files::list("app-storage:/a_b"),
              (std::vector<std::string>{"c.clip", "d.clip", "sub"}));
    EXPECT_TRUE(Files::isFolder("app-storage:/a_b/sub"));
    EXPECT_FALSE(Files::isFolder("app-storage:/a_b/c.clip"));

    ASSERT_TRUE(Files::write("documents:/image_for_share.jpg", "jpg"));
    EXPECT_TRUE(std::filesystem::exists(root / "documents" / "image_for_share.jpg"));

    // Removing a folder takes its contents along; a_b still holds two files and a subfolder here.
    EXPECT_TRUE(Files::remove("app-storage:/a_b"));
    EXPECT_FALSE(Files::exists("app-storage:/a_b/c.clip"));
}

TEST_F(FilesFixture, FailuresGiveNothingAndALogLine) {
    LogCapture log;
    EXPECT_FALSE(Files::readText("app-storage:/missing.txt"));
    EXPECT_FALSE(Files::readBytes("app:/game"));
    EXPECT_FALSE(Files::list("app:/game/maps/map1.jpg"));
    EXPECT_FALSE(Files::remove("app-storage:/missing.txt"));
    // The bare root of a writable area is no valid target, neither for removal here nor for
    // writing on the next line.
    EXPECT_FALSE(Files::remove("app-storage:/"));
    EXPECT_FALSE(Files::write("documents:", "x"));
    EXPECT_FALSE(Files::readText("../storage/secret"));
    EXPECT_FALSE(Files::write("app-storage:/../app/game/x", "x"));
    EXPECT_TRUE(log.contains("refused address \"../storage/secret\""));
    // Eight calls failed above, and each must log exactly one line.
    EXPECT_EQ(log.lines().size(), 8u);
}
