/*
 * Checks what reaches the sharing extension when a text or a picture is shared. Text goes straight
 * to shareText, while a picture is encoded as a JPEG, saved under one fixed name in the documents
 * folder and passed to shareFile by path, with a store link added to the message. A second
 * scripted extension records the tracking event that a picture share causes. Settings and both
 * extensions are in place before the manager is created, and the tests then compare recorded
 * calls, the saved file and the log.
 */
#include "host/qmgamewrapper/sharing/SharingManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/tracking/TrackingManager.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/media/ImageDecoder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/storage/Files.h"

namespace qmgamewrapper::sharing {
namespace {

namespace fs = std::filesystem;
using platform::ext::ScriptedExtension;
using platform::media::PixelBuffer;
using platform::runtime::LogCapture;

/// Sharing through a scripted sharing extension, with tracking going to a scripted Flurry
/// extension and the documents folder in a temporary folder.
class SharingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents get a folder of their own here, so a test can count its entries and find
        // nothing but the shared picture.
        platform::runtime::Folders::configure(app.path(), storage.path(), documents.path());
        // The id moss.lantern comes back in the store link as com.tembrik.moss.lantern.
        ALSettings::loadXML(
            "<application><id>moss.lantern</id><description><text lang=\"flr\">K</text>"
            "</description></application>");
        flurry = ScriptedExtension::install(tracking::TrackingManager::FLURRY_EXTENSION_ID);
        for (const char* f : {"startSession", "logEvent", "endSession"})
            flurry->reply(f, platform::value::Value());
        sharing = ScriptedExtension::install(SharingManager::EXTENSION_ID);
        for (const char* f : {"shareText", "shareFile"})
            sharing->reply(f, platform::value::Value());
        host.setDebugOutput("true");
        SharingManager::getInstance();
    }
    // Both managers go before the registry is cleared, so the extensions are still registered
    // while they shut down.
    void TearDown() override {
        SharingManager::shutdown();
        tracking::TrackingManager::shutdown();
        platform::ext::ExtensionRegistry::clear();
    }
    // Keeps only logEvent calls and takes their first argument, the event's name. After one
    // picture share the result is {"shareImage"}; session calls are skipped.
    std::vector<std::string> tracked() const {
        std::vector<std::string> names;
        for (const auto& c : flurry->calls())
            if (c.functionName == "logEvent")
                names.push_back(c.args.at(0).asText());
        return names;
    }
    // Needs at least one recorded call, because back() on an empty list is undefined.
    const ScriptedExtension::Call& lastShare() const { return sharing->calls().back(); }
    fs::path sharedFile() const { return documents.path() / "image_for_share.jpg"; }

    fakes::TempFolder app, storage, documents;
    QMGameWrapper host;
    std::shared_ptr<ScriptedExtension> flurry, sharing;
};

TEST_F(SharingManagerTest, ATextShareHandsOnTitleAndMessageOnly) {
    EXPECT_TRUE(SharingManager::shareText("Moss Lantern", "I found them all"));
    // Guards lastShare() below and also shows that creating the manager made no call to the
    // extension.
    ASSERT_EQ(sharing->calls().size(), 1u);
    EXPECT_EQ(lastShare().functionName, "shareText");
    EXPECT_EQ(lastShare().args.at(0).asText(), "Moss Lantern");
    EXPECT_EQ(lastShare().args.at(1).asText(), "I found them all");
    EXPECT_TRUE(tracked().empty());
}

TEST_F(SharingManagerTest, APictureShareSavesAJpegAndAddsTheStoreLink) {
    LogCapture log;
    // The message ends in a space and the link text begins with one, hence the two spaces after
    // "Look!" in the expected text. In the link, %3D is an encoded "=", which keeps
    // utm_source=shareImage together as the value of referrer.
    EXPECT_TRUE(SharingManager::shareImage(PixelBuffer(40, 30, 0xFF336699), "Title", "Look! "));
    ASSERT_EQ(lastShare().functionName, "shareFile");
    EXPECT_EQ(fs::path(lastShare().args.at(0).asText()), sharedFile());
    EXPECT_EQ(lastShare().args.at(1).asText(), "Title");
    EXPECT_EQ(lastShare().args.at(2).asText(),
              "Look!  Play for free - https://play.google.com/store/apps/details?id="
              "com.tembrik.moss.lantern&referrer=utm_source%3DshareImage");
    EXPECT_EQ(tracked(), std::vector<std::string>{"shareImage"});
    auto bytes = platform::storage::Files::readBytes("documents:/image_for_share.jpg");
    ASSERT_TRUE(bytes);
    // Both index reads below need two bytes. FF D8 is the marker every JPEG starts with.
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8);  // a JPEG
    EXPECT_TRUE(log.contains("SharingManager: shareImage title: Title"));
    EXPECT_TRUE(log.contains("Share Complete."));
}

TEST_F(SharingManagerTest, TheSecondPictureReplacesTheFirst) {
    SharingManager::shareImage(PixelBuffer(40, 30, 0xFFFFFFFF), "a", "");
    // The size differs from the first picture's, so decoding to 16 by 64 proves that the file
    // holds the second one.
    SharingManager::shareImage(PixelBuffer(16, 64, 0xFF000000), "b", "");
    EXPECT_EQ(std::distance(fs::directory_iterator(documents.path()), {}), 1);
    auto decoded = platform::media::ImageDecoder::decode(
        *platform::storage::Files::readBytes("documents:/image_for_share.jpg"));
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.picture->width, 16);
    EXPECT_EQ(decoded.picture->height, 64);
    EXPECT_TRUE(lastShare().args.at(2).asText().starts_with(" Play for free - "));
}

TEST_F(SharingManagerTest, ThePackageIdIsEncodedInTheLink) {
    // The XML parser turns &amp; into a plain "&", so the id is "moss&referrer=x y". In the link
    // "&" becomes %26, "=" becomes %3D and the space %20; left as they are, they would end the id
    // early and add a second referrer. The link follows these settings although the manager was
    // created under the fixture's.
    ALSettings::loadXML("<application><id>moss&amp;referrer=x y</id></application>");
    EXPECT_NE(SharingManager::linkText().find("id=com.tembrik.moss%26referrer%3Dx%20y&referrer="),
              std::string::npos)
        << SharingManager::linkText();
}

TEST_F(SharingManagerTest, AShareThatCannotStartFailsWithALine) {
    // The first row puts a directory where the file belongs, so saving fails. The row that clears
    // the registry has to come last, since nothing installs the extension again.
    struct Case {
        std::string what;
        std::function<void()> arrange;
        PixelBuffer picture;
        std::string line;
        bool reachesExtension;
    } cases[] = {
        {"unwritable file", [&] { fs::create_directories(sharedFile()); },
         PixelBuffer(8, 8, 0xFF000000), "the picture cannot be saved", false},
        {"empty picture", [] {}, PixelBuffer(), "the picture cannot be encoded", false},
        {"extension fails", [&] { sharing->fail("shareFile", "no share sheet"); },
         PixelBuffer(8, 8, 0xFF000000), "shareFile failed: no share sheet", true},
        {"no extension", [] { platform::ext::ExtensionRegistry::clear(); },
         PixelBuffer(8, 8, 0xFF000000), "no sharing extension", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Call counts add up over the rows, so only the difference belongs to this one. A call
        // that fails is still counted, which is why "extension fails" expects 1.
        const size_t before = sharing->callCount("shareFile");
        LogCapture log;
        EXPECT_FALSE(SharingManager::shareImage(c.picture, "t", "m"));
        EXPECT_TRUE(log.contains(c.line));
        EXPECT_FALSE(log.contains("Share Complete."));
        EXPECT_EQ(sharing->callCount("shareFile") - before, c.reachesExtension ? 1u : 0u);
        // Removes either the directory of the first row or a saved picture. If the directory
        // stayed, the later rows would fail at saving and never get as far as the extension.
        fs::remove_all(sharedFile());
    }
    EXPECT_FALSE(SharingManager::shareText("t", "m"));  // the extension is gone by now
}

}  // namespace
}  // namespace qmgamewrapper::sharing
