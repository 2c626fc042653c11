/*
 * Loads small files from a temporary folder through an asset manager and checks what can be looked
 * up afterwards. SetUp writes a fresh folder, a test queues paths from it, and loadQueue starts a
 * load that the frames of the run loop carry forward while a callback receives the progress as a
 * fraction ending at 1.0. Textures, atlas regions, XML and sounds are then fetched by file name
 * without folder or extension. Broken and unknown files have to leave a log entry without holding
 * up the rest of the queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gpu/assets/AssetManager.h"
#include "platform/media/ImageEncoder.h"
#include "platform/runtime/Log.h"

namespace platform::gpu::assets {
namespace {

namespace fs = std::filesystem;

// The application folder of the tests:
//   ui/a.png (4x2)  ui/atlas.png + ui/atlas.xml (two regions)  ui/sub/config.xml
//   ui/sub/fx.pex   audio/click.wav   broken.png (not a picture)   ui/notes.bin
struct AssetManagerTest : testing::Test {
    void SetUp() override {
        // The test's own name is part of the folder name, so tests of this fixture that run side
        // by side do not write into each other's files.
        root = fs::temp_directory_path() /
               ("assets_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left this folder behind. Stale files in it
        // would change the number of queued assets, so it is emptied before anything is written.
        fs::remove_all(root);
        fs::create_directories(root / "ui/sub");
        fs::create_directories(root / "audio");
        write("ui/a.png", media::ImageEncoder::png(media::PixelBuffer(4, 2)));
        write("ui/atlas.png", media::ImageEncoder::png(media::PixelBuffer(8, 8)));
        writeText("ui/atlas.xml",
                  "<TextureAtlas><SubTexture name='b1' x='0' y='0' width='4' height='4'/>"
                  "<SubTexture name='b0' x='4' y='0' width='4' height='4'/></TextureAtlas>");
        writeText("ui/sub/config.xml", "<config><x>1</x></config>");
        writeText("ui/sub/fx.pex", "<particleEmitterConfig/>");
        // Exactly twelve characters; the sound test compares the loaded byte count with 12, so the
        // two have to change together.
        writeText("audio/click.wav", "RIFF....WAVE");
        writeText("broken.png", "this is no picture");
        writeText("ui/notes.bin", "?");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void writeText(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    /// Loads the queue to its end and returns every progress report.
    std::vector<double> loadAll(AssetManager& assets) {
        std::vector<double> reports;
        assets.loadQueue([&](double r) { reports.push_back(r); });
        // The limit of 100 frames lets a load that does not finish show up as a failed expectation
        // instead of a hanging test. If the load is already over when loadQueue returns, no frame
        // is run.
        for (int i = 0; i < 100 && assets.isLoading(); ++i)
            loop.runFrames(1);
        return reports;
    }

    fs::path root;
    // Members are initialised in the order they are declared, so the clock has to stand before the
    // loop that is built from it.
    std::shared_ptr<runtime::VirtualClock> time = std::make_shared<runtime::VirtualClock>(0.0);
    runtime::RunLoop loop{time};
};

TEST_F(AssetManagerTest, LoadsFoldersByNameJoiningAtlasesAndSkippingBadFiles) {
    AssetManager assets(root, 2);
    runtime::LogCapture log;
    assets.enqueue("ui");
    assets.enqueue("audio");
    assets.enqueue("broken.png");
    assets.enqueue("missing.xml");
    EXPECT_TRUE(log.contains("'missing.xml' does not exist"));
    // Six files under ui, counting the two in its subfolder, one in audio and broken.png make
    // eight. notes.bin and broken.png are counted although they yield nothing later; missing.xml
    // is turned away when it is queued.
    EXPECT_EQ(assets.numQueuedAssets(), 8u);

    auto reports = loadAll(assets);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    // A count of one for 1.0, together with the sorted order, means completion is reported once
    // and last, even with files in the queue that fail.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_TRUE(log.contains("'broken.png'"));
    EXPECT_TRUE(log.contains("'notes.bin' is of no known kind"));
    EXPECT_EQ(assets.numQueuedAssets(), 0u);

    auto a = assets.getTexture("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 2);  // 4 pixels at scale 2
    EXPECT_EQ(assets.getTexture("broken"), nullptr);
    ASSERT_NE(assets.getTextureAtlas("atlas"), nullptr);
    EXPECT_EQ(assets.getTexture("atlas"), nullptr)
        << "an atlas picture is not a texture of its own";
    // The atlas lists b1 before b0, so this order shows that names come back sorted. The prefix
    // would also match "broken" if that file had left a texture behind.
    EXPECT_EQ(assets.getTextureNames("b"), (std::vector<std::string>{"b0", "b1"}));
    EXPECT_EQ(assets.getTextures("b").size(), 2u);
    ASSERT_NE(assets.getXml("config"), nullptr);
    // The stored object is the whole document, so the root element has to be stepped into before x
    // can be read.
    EXPECT_STREQ(assets.getXml("config")->child("config").child_value("x"), "1");
    EXPECT_NE(assets.getXml("fx"), nullptr);
    ASSERT_NE(assets.getSound("click"), nullptr);
    EXPECT_EQ(assets.getSound("click")->bytes.size(), 12u);
}

TEST_F(AssetManagerTest, AnEmptyQueueReportsOneOnce) {
    AssetManager assets(root);
    auto reports = loadAll(assets);
    // With nothing queued there is no share of work to report, yet the caller still gets the final
    // 1.0 and can go on from there.
    EXPECT_EQ(reports, std::vector<double>{1.0});
}

TEST_F(AssetManagerTest, AQueueOfOnlyBadFilesStillCompletes) {
    AssetManager assets(root);
    runtime::LogCapture log;
    assets.enqueue("broken.png");
    // A failed file counts as finished work: one bad file out of one gives the single report 1.0,
    // as a good one would.
    EXPECT_EQ(loadAll(assets), std::vector<double>{1.0});
    EXPECT_FALSE(assets.isLoading());
}

TEST_F(AssetManagerTest, RemovingDisposesAndPurgingEmptiesEverything) {
    AssetManager assets(root);
    assets.enqueue("ui/a.png");
    assets.enqueue("ui/atlas.png");
    assets.enqueue("ui/atlas.xml");
    loadAll(assets);
    // Holding the texture here keeps it reachable after the manager has dropped it, so its source
    // can be asked whether it was disposed.
    auto a = assets.getTexture("a");
    assets.removeTexture("a");
    EXPECT_EQ(assets.getTexture("a"), nullptr);
    EXPECT_TRUE(a->source()->disposed());
    // Fetched before the purge for the same reason: afterwards the manager has no atlas left to
    // ask.
    auto atlasTexture = assets.getTextureAtlas("atlas")->texture();
    assets.purge();
    EXPECT_TRUE(atlasTexture->source()->disposed());
    EXPECT_EQ(assets.getTexture("b0"), nullptr);
}

TEST_F(AssetManagerTest, PurgingTheQueueDuringALoadStopsItsReports) {
    AssetManager assets(root);
    assets.enqueue("ui");
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    assets.purgeQueue();
    // These frames give the cancelled load the chance to report; without them the empty list would
    // prove nothing.
    loop.runFrames(5);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(assets.isLoading());
}

TEST_F(AssetManagerTest, ASecondLoadWhileOneRunsIsRefused) {
    AssetManager assets(root);
    assets.enqueue("ui/a.png");
    int first = 0;
    assets.loadQueue([&](double) { ++first; });
    runtime::LogCapture log;
    // The refused call must drop its callback altogether; a single report through it fails the
    // test.
    assets.loadQueue([](double) { ADD_FAILURE() << "second load reported"; });
    EXPECT_TRUE(log.contains("a load is running"));
    for (int i = 0; i < 20 && assets.isLoading(); ++i)
        loop.runFrames(1);
    // One queued file means one report, so a count of 1 shows that the refused call neither
    // stopped nor restarted the first load.
    EXPECT_EQ(first, 1);
}

}  // namespace
}  // namespace platform::gpu::assets
