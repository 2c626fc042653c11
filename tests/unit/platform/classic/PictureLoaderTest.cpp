/*
 * Loads pictures from the storage folder, the application folder and a local HTTP server, and
 * checks the events, outcome and child that result. load() only starts the work; the result comes
 * later as COMPLETE or IO_ERROR while the run loop turns. The fixture's listeners write it into
 * the events vector, on which loadAndWait() waits. Each test has its own loop, client and loader.
 */
#include "platform/classic/PictureLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicFixture.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "platform/http/HttpClient.h"
#include "platform/media/ImageEncoder.h"
#include "platform/storage/Files.h"

using namespace platform;
using classic::PictureLoader;

namespace {

std::string pngText(uint32_t argb, int w = 5, int h = 3) {
    auto bytes = media::ImageEncoder::png(media::PixelBuffer(w, h, argb));
    // The string is built from a range, so zero bytes inside the PNG are kept.
    return {bytes.begin(), bytes.end()};
}

// Decodes and downloads finish on other threads: the loop runs on the real clock until
// the loader has told its outcome.
class PictureLoaderTest : public classic_test::ClassicTest {
protected:
    // Members are destroyed in reverse order: the listener handles go before the vector they write
    // to, and the client goes before the loop it refers to.
    runtime::RunLoop loop{std::make_shared<runtime::RealClock>()};
    http::HttpClient client{loop};
    std::shared_ptr<PictureLoader> loader = std::make_shared<PictureLoader>();
    std::vector<std::string> events;
    events::ListenerHandle onComplete = loader->addEventListener(
        PictureLoader::COMPLETE, [this](events::Event&) { events.push_back("complete"); });
    events::ListenerHandle onError = loader->addEventListener(
        PictureLoader::IO_ERROR,
        [this](events::Event& e) { events.push_back("ioError: " + e.data()["text"].asText()); });

    void loadAndWait(const std::string& address) {
        // Cleared before loading, or a result from an earlier load would end the wait at once.
        events.clear();
        loader->load(address);
        EXPECT_TRUE(events.empty()) << "no event comes inside load()";
        // A failed ASSERT leaves only this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(fakes::http::runUntil(loop, [this] { return !events.empty(); }));
    }
};

TEST_F(PictureLoaderTest, ShowsAPictureOfTheStorageFolderAsItsOneChild) {
    ASSERT_TRUE(storage::Files::write("app-storage:/pictures/a.png", pngText(0xff10c020)));
    loadAndWait("app-storage:/pictures/a.png");
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(loader->outcome(), PictureLoader::Outcome::Loaded);
    ASSERT_EQ(loader->numChildren(), 1);
    ASSERT_TRUE(loader->content());
    EXPECT_EQ(loader->content()->canvas()->getPixel(0, 0), 0x10c020u);
    EXPECT_EQ(loader->width(), 5);

    // A second load replaces the first picture.
    ASSERT_TRUE(storage::Files::write("app-storage:/pictures/b.png", pngText(0xff0000ff, 2, 2)));
    loadAndWait("app-storage:/pictures/b.png");
    // Still one child, now 2 wide instead of 5: the new picture took the place of the old one.
    EXPECT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(loader->width(), 2);

    // A JPEG of the application folder, by its plain path.
    loadAndWait("game/startup.jpg");
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_GT(loader->width(), 100);
}

TEST_F(PictureLoaderTest, MissingFilesAndFilesThatAreNoPicturesEndInAnError) {
    struct Case {
        const char* address;
        PictureLoader::Outcome outcome;
        const char* text;
    } cases[] = {
        {"app-storage:/nothing-here.png", PictureLoader::Outcome::Missing, "cannot read"},
        {"../outside.png", PictureLoader::Outcome::Missing, "cannot read"},
        {"app-storage:/notes.png", PictureLoader::Outcome::NotAPicture, "not a picture"},
    };
    ASSERT_TRUE(storage::Files::write("app-storage:/notes.png", std::string("just some text")));
    for (const auto& c : cases) {
        loadAndWait(c.address);
        // Exactly one event for each load, although the same loader is used for all the cases.
        ASSERT_EQ(events.size(), 1u) << c.address;
        EXPECT_NE(events[0].find(c.text), std::string::npos) << c.address << ": " << events[0];
        EXPECT_EQ(loader->outcome(), c.outcome) << c.address;
        EXPECT_EQ(loader->numChildren(), 0) << c.address;
    }
}

TEST_F(PictureLoaderTest, FetchesPicturesFromTheNetwork) {
    fakes::http::LocalServer server;
    server.route("GET", "/ad.png", {200, pngText(0xffff8800), "image/png"});
    server.route("GET", "/page", {200, "<html></html>", "text/html"});
    server.route("GET", "/gone.png", {404, "no"});
    loadAndWait(server.url("/ad.png"));
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_EQ(loader->content()->canvas()->getPixel(1, 1), 0xff8800u);

    // A reply with status 200 that is no picture differs from a 404: the first gives NotAPicture,
    // the second Missing.
    loadAndWait(server.url("/page"));
    EXPECT_EQ(loader->outcome(), PictureLoader::Outcome::NotAPicture);
    loadAndWait(server.url("/gone.png"));
    EXPECT_EQ(loader->outcome(), PictureLoader::Outcome::Missing);
    // The picture of the first load is gone as well, so a failed load does not leave the old one
    // showing.
    EXPECT_EQ(loader->numChildren(), 0);
}

TEST_F(PictureLoaderTest, ALoaderDroppedMidLoadHearsNothing) {
    ASSERT_TRUE(storage::Files::write("app-storage:/c.png", pngText(0xff000000)));
    loader->load("app-storage:/c.png");
    // Dropped while the load is still pending. The listeners write into the fixture, which stays
    // alive, so a late event would show up in the vector.
    loader.reset();
    bool ticked = false;
    // Running the loop until this timer fires gives the background work time to finish; without
    // the wait an empty vector would prove nothing.
    auto tick = loop.callLater(50, [&] { ticked = true; });
    ASSERT_TRUE(fakes::http::runUntil(loop, [&] { return ticked; }));
    EXPECT_TRUE(events.empty());
}

}  // namespace
