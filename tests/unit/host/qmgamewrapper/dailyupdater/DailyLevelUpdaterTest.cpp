/*
 * Runs DailyLevelUpdater from start to completion against a local HTTP server and checks what ends
 * up in the storage folder. A test routes the XML list and the files it names, calls start, then
 * pumps loop turns and stage frames together until the completion callback has fired and no run is
 * left. Results are read back from disk as a file and its ".md5" sidecar, and the server's request
 * log shows what was downloaded. A shared promise can hold replies back, so a test can act while a
 * request is pending. The last two tests use the panel alone, without a run.
 */
#include "host/qmgamewrapper/dailyupdater/DailyLevelUpdater.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "platform/classic/Stage.h"
#include "platform/http/HttpClient.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/Md5.h"
#include "platform/media/Sha256.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper::dailyupdater {
namespace {

using fakes::http::Received;
using fakes::http::Reply;

// The list is served at this path and each file at this path plus its name. The last folder is the
// same "glf" that start passes to the updater.
constexpr const char* kList = "/daily_level/glf/";

/// One `file` element naming the content's true digests, or the ones given.
std::string fileElement(const std::string& name, const std::string& content,
                        std::optional<std::string> md5 = std::nullopt,
                        std::optional<std::string> sha256 = std::nullopt) {
    // An override replaces just its own digest. The size and the other digest still describe the
    // content, so a test can spoil one attribute at a time.
    return "<file name=\"" + name + "\" md5=\"" + md5.value_or(platform::media::md5Hex(content)) +
           "\" sha256=\"" + sha256.value_or(platform::media::sha256Hex(content)) + "\" size=\"" +
           std::to_string(content.size()) + "\"/>";
}

// Gives the digest in capitals, so a test can tell a comparison that ignores case from an exact
// one. The cast to unsigned char is needed because std::toupper is undefined for negative char
// values.
std::string upperMd5(const std::string& content) {
    std::string hex = platform::media::md5Hex(content);
    for (auto& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

/// The updater against a local game-data server, a storage folder of its own and a classic
/// stage whose frames the test sends.
class DailyLevelUpdaterTest : public ::testing::Test {
protected:
    // Storage is a subfolder of the temporary folder, not its root. A name that climbs out with
    // "../" would then land in a place the test can still look at.
    void SetUp() override {
        platform::runtime::Folders::configure(HO_TEST_APP_DIR, folder / "storage", folder.path());
        std::filesystem::create_directories(folder / "storage");
        useServer(server.url(""));
    }
    // Also opens the gate after a test that stopped at a failed ASSERT, so handlers waiting on it
    // can go on.
    void TearDown() override { release(); }

    // The updater takes its server root from the "gdu" text of the settings. Calling this again
    // replaces the root for the runs that follow.
    void useServer(const std::string& root) {
        ALSettings::loadXML("<application><description><text lang=\"gdu\">" + root +
                            "</text></description></application>");
    }
    void serveList(const std::string& files) {
        server.route("GET", kList, Reply(200, "<files>" + files + "</files>", "text/xml"));
    }
    void serveFile(const std::string& name, const std::string& content) {
        server.route("GET", std::string(kList) + name, Reply(200, content));
    }

    std::filesystem::path stored(const std::string& name) { return folder / "storage" / name; }
    // Writes a stored copy and its sidecar. The md5 text need not belong to the content, which
    // lets a test set up a current or an outdated copy at will.
    void store(const std::string& name, const std::string& content, const std::string& md5) {
        std::ofstream(stored(name), std::ios::binary) << content;
        std::ofstream(stored(name + ".md5"), std::ios::binary) << md5;
    }
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string, so
    // tests can tell "not stored" from "stored empty".
    std::optional<std::string> read(const std::string& name) {
        std::ifstream in(stored(name), std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Counts completions instead of setting a flag, so a callback that fires twice is noticed.
    // Tests that start a second run set the count back to 0 first, since runToCompletion waits for
    // it to rise above 0.
    void start() {
        DailyLevelUpdater::start(stage, "glf", [this] { ++completions; });
    }
    /// Runs turns and frames until the run has completed.
    bool runToCompletion() {
        // Each check also sends the stage a 16 ms frame. Both conditions are needed: the callback
        // must have fired and the updater must count no run in progress.
        return fakes::http::runTurnsUntil(loop, [this] {
            stage->advanceTime(16);
            return completions > 0 && DailyLevelUpdater::running() == 0;
        });
    }
    bool panelShows() { return stage->getChildByName("dailyLevelUpdater") != nullptr; }
    size_t requestsFor(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server.received())
            n += r.path == path;
        return n;
    }

    /// Holds the list's reply until release.
    void holdList(const std::string& files) {
        // A promise hands out its future once and throws on a second request, so a test can call
        // this one time and cannot combine it with its own get_future. The shared future is copied
        // into the handler.
        auto gate = gate_.get_future().share();
        server.route("GET", kList, [gate, files](const Received&) {
            gate.wait();
            return Reply(200, "<files>" + files + "</files>", "text/xml");
        });
    }
    void release() {
        // Setting a promise twice throws. The flag lets a test release early and TearDown call
        // this again.
        if (!released_) {
            gate_.set_value();
            released_ = true;
        }
    }

    fakes::TempFolder folder;
    // Must stay above the client, which is built on this loop and therefore has to be destroyed
    // before it.
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::VirtualClock>()};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    std::shared_ptr<platform::classic::Stage> stage = platform::classic::Stage::create(600, 1024);
    int completions = 0;
    std::promise<void> gate_;
    bool released_ = false;
};

// The list gives "abc" for one.xml and the sidecar holds "abc", so the file counts as current
// although "abc" is not the digest of "old". The comparison is between the two texts; the stored
// content is not hashed.
TEST_F(DailyLevelUpdaterTest, CurrentFilesAreNotFetched) {
    store("one.xml", "old", "abc");
    serveList(fileElement("one.xml", "new", "abc") + "<file name=\"two.xml\"/>");
    start();
    // Checked before any turn has run: the panel is put on the stage within start itself.
    EXPECT_TRUE(panelShows());
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(panelShows());
    EXPECT_EQ(server.requestCount(), 1u) << "a matching sidecar, and no md5 and no sidecar";
    EXPECT_EQ(read("one.xml"), "old");
}

// Every case starts with an old copy and the sidecar "stale", so each one needs an update. A
// refused file must leave both untouched, and an accepted one replaces both.
TEST_F(DailyLevelUpdaterTest, OnlyVerifiedFilesWithPlainNamesAreStored) {
    struct Case {
        const char* name;
        std::string element;
        std::string served;
        bool stored;
    };
    // In "md5 differs" the served bytes match neither digest, while in "sha differs" the md5 is
    // right and sha256 alone is wrong. "no sha" must be turned down before any download.
    const std::vector<Case> cases = {
        {"good.xml", fileElement("good.xml", "fresh"), "fresh", true},
        {"upper.xml", fileElement("upper.xml", "UP", upperMd5("UP")), "UP", true},
        {"md5 differs.xml", fileElement("md5 differs.xml", "fresh"), "tampered", false},
        {"sha differs.xml",
         fileElement("sha differs.xml", "fresh", std::nullopt, platform::media::sha256Hex("x")),
         "fresh", false},
        {"no sha.xml", fileElement("no sha.xml", "fresh", std::nullopt, ""), "fresh", false},
        {"gone.xml", fileElement("gone.xml", "fresh"), "", false},
    };
    std::string list;
    for (const auto& c : cases) {
        store(c.name, "old", "stale");
        list += c.element;
        // An empty served text means that no route is set, so the request for gone.xml finds
        // nothing.
        if (!c.served.empty())
            serveFile(c.name, c.served);
    }
    // Neither name is a plain file name: one climbs out of the storage folder and the other names
    // a subfolder. Neither may cause a request or a file.
    list += fileElement("../escape.xml", "x") + fileElement("a/b.clip", "x");
    serveList(list);
    start();
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(completions, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.name), c.stored ? c.served : "old");
        EXPECT_EQ(read(std::string(c.name) + ".md5") != "stale", c.stored);
    }
    EXPECT_EQ(read("upper.xml.md5"), upperMd5("UP")) << "the sidecar holds the list's text";
    EXPECT_EQ(requestsFor(std::string(kList) + "no%20sha.xml"), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.xml"));
    EXPECT_FALSE(std::filesystem::exists(stored("a")));
    // The five are good, upper, md5 differs, sha differs and gone. The entry without a sha256 and
    // the two names with a slash add no request.
    EXPECT_EQ(server.requestCount(), 6u) << "the list and five downloads";
}

// The request count runs on over all three runs: 1 after the first, still 1 after the second, and
// 2 once the sidecar is gone, although one.xml itself is still stored.
TEST_F(DailyLevelUpdaterTest, AFileWithoutItsSidecarIsFetchedAgain) {
    serveList(fileElement("one.xml", "v1"));
    serveFile("one.xml", "v1");
    start();
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(read("one.xml.md5"), platform::media::md5Hex("v1"));
    completions = 0;
    start();
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(requestsFor(std::string(kList) + "one.xml"), 1u) << "current on the second run";
    std::filesystem::remove(stored("one.xml.md5"));
    completions = 0;
    start();
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(requestsFor(std::string(kList) + "one.xml"), 2u);
}

TEST_F(DailyLevelUpdaterTest, NoListCompletesAtOnceAndKeepsTheStoredCopies) {
    struct Case {
        const char* name;
        std::optional<Reply> reply;
    };
    // The error reply carries a well-formed empty list, so the status is what rules it out. The
    // case without a server must stay last, because it empties the root in the settings and
    // nothing puts it back.
    const std::vector<Case> cases = {
        {"server error", Reply(500, "<files/>")},
        {"not XML", Reply(200, "<files><file name=")},
        {"no server in the build", std::nullopt},
    };
    store("one.xml", "old", "stale");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply)
            server.route("GET", kList, *c.reply);
        else
            useServer("");
        completions = 0;
        start();
        ASSERT_TRUE(runToCompletion());
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(panelShows());
        EXPECT_EQ(read("one.xml"), "old");
    }
}

TEST_F(DailyLevelUpdaterTest, SkipDuringTheListEndsTheRunOnceAndIgnoresTheLateList) {
    holdList(fileElement("one.xml", "new"));
    // The file is available, so a download wrongly started after the skip would succeed and show
    // up in both the request count and the storage folder.
    serveFile("one.xml", "new");
    start();
    // Waits until the server has the list request, so the tap falls while the reply is held and
    // not before the request went out.
    ASSERT_TRUE(fakes::http::runTurnsUntil(loop, [&] { return server.requestCount() == 1; }));
    // A tap on the skip button, in stage units.
    stage->mouseDown(DailyLevelUpdaterUI::BUTTON_X + 20, DailyLevelUpdaterUI::BUTTON_Y + 10);
    stage->mouseUp(DailyLevelUpdaterUI::BUTTON_X + 20, DailyLevelUpdaterUI::BUTTON_Y + 10);
    ASSERT_TRUE(runToCompletion());
    EXPECT_FALSE(panelShows());
    release();
    // The condition is never true, so this pumps the loop up to its limit and gives the late list
    // time to arrive and be ignored.
    fakes::http::runTurnsUntil(
        loop, [] { return false; }, 200);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server.requestCount(), 1u) << "nothing is fetched after the skip";
    EXPECT_FALSE(read("one.xml"));
}

// A list from outside may repeat names and be long: each name is fetched once, as its
// first entry says, and only a few downloads run at a time.
TEST_F(DailyLevelUpdaterTest, RepeatedNamesAreFetchedOnceAndFewDownloadsRunAtATime) {
    std::string list;
    for (int i = 0; i < 50; ++i)
        list += fileElement("same.xml", "first");
    // The 51st entry for same.xml carries the digests of "other" while the server sends "first".
    // The file can therefore be stored only if the first entry counts. One entry is used and 50
    // are repeats, the number the log line must give.
    list += fileElement("same.xml", "other");
    for (int i = 0; i < 30; ++i)
        list += fileElement("file" + std::to_string(i) + ".xml", "content");
    serveList(list);
    // All file handlers wait on this one gate, so no download can finish and make room for the
    // next before release.
    auto gate = gate_.get_future().share();
    server.route("GET", std::string(kList) + "same.xml", [gate](const Received&) {
        gate.wait();
        return Reply(200, "first");
    });
    for (int i = 0; i < 30; ++i)
        server.route("GET", std::string(kList) + "file" + std::to_string(i) + ".xml",
                     [gate](const Received&) {
                         gate.wait();
                         return Reply(200, "content");
                     });
    platform::runtime::LogCapture log;
    start();
    ASSERT_TRUE(fakes::http::runTurnsUntil(
        loop, [&] { return server.requestCount() == 1 + DailyLevelUpdater::MAX_DOWNLOADS; }));
    // Keeps turning after the limit is reached. Without this, a download that starts a little
    // later would go unnoticed.
    fakes::http::runTurnsUntil(
        loop,
        [&] {
            stage->advanceTime(16);
            return false;
        },
        200);
    EXPECT_EQ(server.requestCount(), 1 + DailyLevelUpdater::MAX_DOWNLOADS)
        << "no more downloads while the first ones run";
    release();
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(requestsFor(std::string(kList) + "same.xml"), 1u);
    EXPECT_EQ(server.requestCount(), 32u) << "the list and 31 files";
    EXPECT_EQ(read("same.xml"), "first");
    EXPECT_EQ(read("file29.xml"), "content");
    EXPECT_TRUE(log.contains("[DailyUpdater] the list names 50 files again"));
}

TEST_F(DailyLevelUpdaterTest, AFailingCompletionIsSwallowed) {
    serveList("");
    platform::runtime::LogCapture log;
    // The count is raised before the throw, otherwise runToCompletion would never see the run as
    // complete.
    DailyLevelUpdater::start(stage, "glf", [this] {
        ++completions;
        throw std::runtime_error("launcher broke");
    });
    ASSERT_TRUE(runToCompletion());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.contains("[DailyUpdater] No updates"));
}

// Covers the design's portrait format, a landscape stage and a smaller portrait one. The panel may
// shrink but not grow, while its bounds must still match the stage to within half a unit.
TEST_F(DailyLevelUpdaterTest, ThePanelFitsEveryStageWhole) {
    for (auto [w, h] : {std::pair{600, 1024}, std::pair{1024, 600}, std::pair{480, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        DailyLevelUpdaterUI ui;
        ui.fitTo(w, h);
        const auto box = ui.bounds();
        EXPECT_NEAR(box.x, 0, 0.5);
        EXPECT_NEAR(box.y, 0, 0.5);
        EXPECT_NEAR(box.width, w, 0.5) << "the backdrop covers the stage";
        EXPECT_NEAR(box.height, h, 0.5);
        EXPECT_LE(ui.scaleX(), 1.0);
        const auto bar = ui.localToGlobal({DailyLevelUpdaterUI::PROGRESSBAR_X + 288, 786});
        EXPECT_LE(bar.x, w);
        EXPECT_LE(bar.y, h) << "the bar is on the stage";
    }
}

TEST_F(DailyLevelUpdaterTest, TheBarShowsTheMeanProgressInWhiteOverBlack) {
    for (auto [w, h] : {std::pair{600, 1024}, std::pair{1024, 600}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        auto shown = platform::classic::Stage::create(w, h);
        auto ui = std::make_shared<DailyLevelUpdaterUI>();
        ui->fitTo(w, h);
        // Half progress puts the edge of the filled part between the two sample points used below,
        // 40 and 250 units from the left end of the bar.
        ui->setProgress(0.5);
        shown->addChild(ui);
        const auto& picture = shown->render();
        // Saved in the build folder for a look.
        platform::media::ImageEncoder::savePng(
            picture, std::filesystem::path(HO_TEST_APP_DIR).parent_path() /
                         ("daily_updater_" + size + ".png"));
        // Takes a point in the panel's own units and maps it to the stage, so the same offsets
        // work at any scale. The mask drops the alpha byte.
        auto at = [&](double x, double y) {
            auto p = ui->localToGlobal({x, y});
            return picture.getPixel32(int(p.x), int(p.y)) & 0xFFFFFF;
        };
        const double barY = DailyLevelUpdaterUI::PROGRESSBAR_Y + 16;
        EXPECT_EQ(at(DailyLevelUpdaterUI::PROGRESSBAR_X + 40, barY), 0xFFFFFFu);
        // Compares just the lowest colour byte and allows up to 0x2F, so the unfilled part may be
        // slightly lighter than pure black.
        EXPECT_LT(at(DailyLevelUpdaterUI::PROGRESSBAR_X + 250, barY) & 0xFF, 0x30u);
    }
}

}  // namespace
}  // namespace qmgamewrapper::dailyupdater
