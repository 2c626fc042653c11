/*
 * Checks how asset bundles are queued, read and served by name. Tests write bundles into a
 * temporary application folder or storage folder, queue loads, and turn the run loop by hand; the
 * callbacks append to a list whose order shows how the queue ran. Pictures, texts and the asset
 * list are then read back from the library's static state, which is reset after each test. Further
 * tests cover malformed bundles, refused names, signed copies in storage, and fonts carried in a
 * bundle.
 */
#include "host/qmgamewrapper/overlays/AssetLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestSigningKey.h"
#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/classic/ImageNode.h"
#include "platform/classic/document/Bundle.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/media/ImageEncoder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::overlays {
namespace {

namespace fs = std::filesystem;
using platform::classic::document::Bundle;
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The pixels don't matter: tests tell two pictures of the same name apart by their size.
Bytes png(int w, int h) {
    platform::media::PixelBuffer pixels(w, h);
    return platform::media::ImageEncoder::png(pixels);
}

class AssetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Packaged bundles are written under the first folder and stored copies under the second,
        // so a test can offer both under one name.
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        // The public half of the test key goes into the settings, so that what store() signs with
        // the same key verifies.
        ALSettings::loadXML("<application><id>moss.lantern</id><description><text lang=\"pbk\">" +
                            key.publicKeyPem() + "</text></description></application>");
    }
    void TearDown() override { AssetLibrary::reset(); }

    void write(const fs::path& file, const Bytes& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void package(const std::string& name, const std::vector<Bundle::Entry>& entries) {
        write(app.path() / name, Bundle::pack(entries));
    }
    // The signature covers the packed bytes exactly and lies beside the bundle as "name.sig". An
    // unsigned store writes no signature file, but it does not delete one left by an earlier
    // signed store either.
    void store(const std::string& name, const std::vector<Bundle::Entry>& entries, bool signed_) {
        const auto bytes = Bundle::pack(entries);
        write(storage.path() / name, bytes);
        if (signed_)
            write(storage.path() / (name + ".sig"), key.sign(bytes));
    }
    /// Queues a load that records its outcome as "name ok" or "name failed".
    void load(const std::string& name, bool withFail = true) {
        // Without withFail the library gets an empty callback, which it must not call when the
        // load fails.
        AssetLibrary::loadAssetBundle(
            name, [this, name] { outcomes.push_back(name + " ok"); },
            withFail
                ? AssetLibrary::Callback([this, name] { outcomes.push_back(name + " failed"); })
                : AssetLibrary::Callback());
    }

    fakes::TempFolder app, storage;
    platform::module::test::TestSigningKey key;
    // Loads make progress only while a test runs this loop, so what happens before and after a
    // load can be checked exactly.
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>()};
    std::vector<std::string> outcomes;
};

TEST_F(AssetLibraryTest, BundlesLoadOneAtATimeInTheOrderAsked) {
    package("a.clip", {{"a.xml", bytesOf("<a/>")}, {"face.png", png(3, 2)}});
    package("b.clip", {{"b.xml", bytesOf("<b/>")}, {"face.png", png(5, 4)}});
    // Both requests are queued before the loop runs. Each bundle has a face.png of its own size,
    // so the width tells which bundle served it: 3 for a, 5 for b.
    AssetLibrary::loadAssetBundle("a.clip", [this] {
        outcomes.push_back("a ok");
        // b is not read before a's callback has returned.
        EXPECT_FALSE(AssetLibrary::getInstance("b.xml"));
        EXPECT_EQ(AssetLibrary::getPicture("face.png")->width(), 3);
    });
    load("b.clip");
    EXPECT_TRUE(outcomes.empty());  // never inside the call
    loop.runFor(10);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"a ok", "b.clip ok"}));
    // The name both carry is served from the bundle read last, and listed twice.
    EXPECT_EQ(AssetLibrary::getPicture("face.png")->width(), 5);
    // The list follows reading order, bundle by bundle, and does not merge equal names.
    EXPECT_EQ(AssetLibrary::getAssetList(),
              (std::vector<std::string>{"a.xml", "face.png", "b.xml", "face.png"}));
    EXPECT_EQ(AssetLibrary::getText("a.xml"), "<a/>");

    // A later request while the library is idle starts at once.
    package("c.clip", {{"c.xml", bytesOf("\xEF\xBB\xBF<c/>")}});
    load("c.clip");
    loop.runFor(1);
    EXPECT_EQ(outcomes.back(), "c.clip ok");
    EXPECT_EQ(AssetLibrary::getText("c.xml"), "<c/>");  // without its byte-order mark
}

TEST_F(AssetLibraryTest, BadBundlesFailAndTheQueueGoesOn) {
    write(app.path() / "garbage.clip", bytesOf("this is not a bundle"));
    // A well-formed bundle short of its last byte, so only the check for completeness can reject
    // it.
    write(app.path() / "truncated.clip", [] {
        auto b = Bundle::pack({{"x.xml", bytesOf("<x/>")}});
        b.pop_back();
        return b;
    }());
    package("good.clip", {{"good.xml", bytesOf("<g/>")}});
    // Our bundle format holds each name once: a bundle naming a picture twice is malformed.
    package("twice.clip", {{"face.png", png(1, 1)}, {"face.png", png(2, 2)}});
    struct Case {
        const char* name;
        const char* logged;
    };
    // The logged text tells the reasons apart: a name with a path in it is refused as a name,
    // while a plain name that has no file is reported as unreadable.
    const Case cases[] = {
        {"missing.clip", "cannot read the bundle missing.clip"},
        {"garbage.clip", "not a valid asset bundle"},
        {"truncated.clip", "not a valid asset bundle"},
        {"twice.clip", "not a valid asset bundle"},
        {"../good.clip", "refused the bundle name"},
        {"sub/good.clip", "refused the bundle name"},
        {"/etc/passwd", "refused the bundle name"},
    };
    for (const auto& c : cases) {
        outcomes.clear();
        platform::runtime::LogCapture log;
        // Three loads are queued but two outcomes are expected: the first failure has no callback
        // to record it, and it must not stall the two loads behind it.
        load(c.name, /*withFail=*/false);  // skipped quietly by the queue
        load(c.name);
        load("good.clip");
        loop.runFor(10);
        EXPECT_EQ(outcomes,
                  (std::vector<std::string>{std::string(c.name) + " failed", "good.clip ok"}))
            << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    // Nothing of the bad files was registered.
    EXPECT_EQ(AssetLibrary::getAssetList(), std::vector<std::string>(std::size(cases), "good.xml"));
}

TEST_F(AssetLibraryTest, AStoredCopyIsReadOnlyWhenItsSignatureVerifies) {
    package("promo.clip", {{"promo.xml", bytesOf("<packaged/>")}});
    // Both folders now hold promo.clip with different texts, so the text that is served shows
    // which copy was read.
    store("promo.clip", {{"promo.xml", bytesOf("<stored/>")}}, /*signed_=*/false);
    platform::runtime::LogCapture log;
    load("promo.clip");
    loop.runFor(1);
    EXPECT_EQ(AssetLibrary::getText("promo.xml"), "<packaged/>");
    EXPECT_TRUE(log.contains("has no valid signature"));

    // The same stored content, now with a signature, wins over the packaged copy, and its text
    // replaces the one read before.
    store("promo.clip", {{"promo.xml", bytesOf("<stored/>")}}, /*signed_=*/true);
    load("promo.clip");
    loop.runFor(1);
    EXPECT_EQ(AssetLibrary::getText("promo.xml"), "<stored/>");
}

TEST_F(AssetLibraryTest, MissingAndBrokenPicturesGiveNothing) {
    package("p.clip", {{"broken.png", bytesOf("not a png")}, {"notes.xml", bytesOf("<n/>")}});
    load("p.clip");
    loop.runFor(1);
    platform::runtime::LogCapture log;
    // The entry exists but is no picture, which is logged; an absent name and an entry of another
    // kind give null as well.
    EXPECT_EQ(AssetLibrary::getPicture("broken.png"), nullptr);
    EXPECT_TRUE(log.contains("does not decode"));
    EXPECT_EQ(AssetLibrary::getPicture("absent.png"), nullptr);
    EXPECT_EQ(AssetLibrary::getPicture("notes.xml"), nullptr);
    EXPECT_FALSE(AssetLibrary::getInstance("absent.png"));
    // Each picture instance is a display object of its own.
    package("q.clip", {{"ok.png", png(2, 2)}});
    load("q.clip");
    loop.runFor(1);
    // Two null results would compare equal, so this also shows that the picture was decoded.
    EXPECT_NE(AssetLibrary::getPicture("ok.png"), AssetLibrary::getPicture("ok.png"));
}

TEST_F(AssetLibraryTest, AnAnnouncedFontIsUsableBeforeTheSuccessCallback) {
    // The test needs a real font, and is skipped on a machine that does not have this one.
    const fs::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    if (!fs::exists(font))
        GTEST_SKIP() << "no font file to carry";
    auto& fonts = platform::classic::text::FontLibrary::instance();
    // The family must be unknown beforehand, or the check in the callback would prove nothing.
    ASSERT_FALSE(fonts.hasFamily("DejaVu Serif"));
    std::ifstream in(font, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    package("f.clip", {{"Serif.fontdef", {}}, {"Serif.clip", bytes}, {"Ghost.fontdef", {}}});
    bool seen = false;
    platform::runtime::LogCapture log;
    // The family is looked up inside the callback, because a check after the loop could not tell
    // whether the font was registered before or after it.
    AssetLibrary::loadAssetBundle("f.clip", [&] { seen = fonts.hasFamily("DejaVu Serif"); });
    loop.runFor(1);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(log.contains("the font Ghost.clip that the bundle announces is missing"));
    // The missing Ghost font does not fail the bundle: its announcement is still listed and the
    // success callback still ran.
    EXPECT_EQ(AssetLibrary::getAssetList(),
              (std::vector<std::string>{"Serif.fontdef", "Serif.clip", "Ghost.fontdef"}));
}

}  // namespace
}  // namespace qmgamewrapper::overlays
