/*
 * Checks the button metrics, skin grids, label styles, fonts and pictures that ConfigResources
 * computes or loads for Config. Metrics and grids come back as rectangles and are compared
 * directly, while the readers fill the shared Config instance, whose fields the tests then
 * inspect. Config, the ColorScheme colours and the HtmlLabel defaults are process-wide state, so
 * each test that uses Config resets it before and after. Failed reads are judged by null pictures
 * together with the lines a LogCapture holds.
 */
#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/ConfigResources.h"
#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/gpu/ui/HtmlLabel.h"
#include "platform/gpu/ui/SkinnedButton.h"
#include "platform/runtime/Log.h"

using hidden_objects::Config;
using hidden_objects::ConfigResources;
using hidden_objects::ui::colors::ColorScheme;
using platform::gpu::Rectangle;

namespace {

// The build has to define HO_TEST_APP_DIR as a path; the loading tests read real skins, fonts and
// pictures below it.
const std::filesystem::path kAppDir = HO_TEST_APP_DIR;

// EXPECT_DOUBLE_EQ allows 4 units in the last place, so a product such as 0.56 x 72 need not equal
// 40.32 bit for bit. The checks are non-fatal, so one call can report several wrong sides.
void expectRect(const Rectangle& r, const Rectangle& expected) {
    EXPECT_DOUBLE_EQ(r.x, expected.x);
    EXPECT_DOUBLE_EQ(r.y, expected.y);
    EXPECT_DOUBLE_EQ(r.width, expected.width);
    EXPECT_DOUBLE_EQ(r.height, expected.height);
}

}  // namespace

// Heights here are shares of the stage height, such as 0.09 x 800 = 72 and 0.075 x 800 = 60, and
// widths are shares of its width, such as 0.62 x 480 = 297.6. At scale 1 the y offsets appear
// unscaled.
TEST(ConfigResources, ButtonMetricsOfAStage800High) {
    auto metrics = ConfigResources::buttonMetrics(480, 800, 1);
    // The x inset is a share of the button's own height: 0.56 x 72 = 40.32 here, 0.56 x 60 = 33.6
    // for the secondary type.
    expectRect(metrics.at(Config::BTN_TYPE_PRIMARY), {40.32, -10, 297.6, 72});
    expectRect(metrics.at(Config::BTN_TYPE_SECONDARY), {33.6, -8, 220.8, 60});
    expectRect(metrics.at(Config::BTN_TYPE_REGULAR), {27, -7, 192, 60});
    expectRect(metrics.at(Config::BTN_TYPE_GLF), {60, -4, 153.6, 96});
    expectRect(metrics.at(Config::BTN_TYPE_CXP), {60, -7, 153.6, 96});
    expectRect(metrics.at(Config::BTN_TYPE_DIFFICULTY), {44.8, -8, 384, 140});
    expectRect(metrics.at(Config::BTN_TYPE_MINIGAMES), {44.8, -10, 432, 130});
}

TEST(ConfigResources, ButtonMetricsOfATallPhoneAtScale2Point25) {
    // 1080 x 1920: a = int(172.8) = 172, b = 144, c = int(230.4) = 230, d = 336, g = 384.
    auto metrics = ConfigResources::buttonMetrics(1080, 1920, 1080 / 480.0);
    // The inset uses the height after truncation: 0.56 x 172 = 96.32, where 0.56 x 172.8 would
    // give 96.768. The y offset follows the scale, -10 x 2.25 = -22.5.
    expectRect(metrics.at(Config::BTN_TYPE_PRIMARY), {96.32, -22.5, 669.6, 172});
    expectRect(metrics.at(Config::BTN_TYPE_SECONDARY), {80.64, -18, 496.8, 144});
    expectRect(metrics.at(Config::BTN_TYPE_REGULAR), {64.8, -15.75, 432, 144});
    // x is b = 144, not a share of this button's own height: 0.625 x 96 = 60 would also fit the
    // smaller stage, but 0.625 x 230 gives 143.75.
    expectRect(metrics.at(Config::BTN_TYPE_GLF), {144, -9, 345.6, 230});
    expectRect(metrics.at(Config::BTN_TYPE_CXP), {144, -15.75, 345.6, 230});
    expectRect(metrics.at(Config::BTN_TYPE_DIFFICULTY), {107.52, -18, 864, 336});
    // This height follows the scale, not the stage height: 130 x 2.25 = 292.5, and it keeps its
    // fraction. The inset is that of the difficulty button, 0.32 x 336 = 107.52.
    expectRect(metrics.at(Config::BTN_TYPE_MINIGAMES), {107.52, -22.5, 972, 292.5});
    // The whole-pixel widths truncate: int(0.4 x 1001) = 400, int(0.8 x 1001) = 800.
    auto odd = ConfigResources::buttonMetrics(1001, 1500, 1001 / 480.0);
    EXPECT_DOUBLE_EQ(odd.at(Config::BTN_TYPE_REGULAR).width, 400);
    EXPECT_DOUBLE_EQ(odd.at(Config::BTN_TYPE_DIFFICULTY).width, 800);
    // Truncation, not rounding: 0.9 x 1001 = 900.9 becomes 900.
    EXPECT_DOUBLE_EQ(odd.at(Config::BTN_TYPE_MINIGAMES).width, 900);
    EXPECT_DOUBLE_EQ(odd.at(Config::BTN_TYPE_PRIMARY).height, 135);
}

TEST(ConfigResources, SkinGridsPerTextureFactor) {
    struct {
        const char* stem;
        int factor;
        Rectangle grid;
    } cases[] = {
        {"mainMenuBtn_", 2, {20, 12, 32, 43}},    {"mainMenuBtn_", 1, {12, 8, 18, 25}},
        {"mainMenuBtnBig_", 2, {15, 12, 17, 81}}, {"mainMenuBtnBig_", 1, {9, 7, 12, 51}},
        {"menu-btn_", 2, {18, 15, 10, 15}},       {"menu-btn_", 1, {8, 8, 12, 11}},
        {"menu-btn-d_", 2, {18, 15, 10, 15}},     {"menu-btn-d_", 3, {8, 8, 12, 11}},
    };
    // The last row asks for factor 3 and expects the grid that menu-btn_ has at factor 1, so a
    // factor above 2 must not pick the factor 2 grid.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stem) + std::to_string(c.factor));
        expectRect(ConfigResources::skinGrid(c.stem, c.factor), c.grid);
    }
}

TEST(ConfigResources, SkinGettersGiveSeparateImagesOfThePackedSkins) {
    Config::resetInstance();
    Config& config = Config::getInstance();
    for (int factor : {1, 2}) {
        SCOPED_TRACE(factor);
        ConfigResources::readSkins(config, kAppDir, factor);
        auto a = config.mainMenuBtn_img();
        auto b = config.mainMenuBtn_img();
        // Both must be non-null before the comparison below, since one null and one loaded image
        // would also count as different.
        ASSERT_TRUE(a && b);
        EXPECT_NE(a, b);
        ASSERT_TRUE(config.mainMenuBtnBig_img() && config.menuBtn_img() &&
                    config.menuBtnDown_img());
    }
    Config::resetInstance();
}

TEST(ConfigResources, StyleSheetSelectors) {
    Config::resetInstance();
    Config& config = Config::getInstance();
    // Three distinct colours, and distinct values for the leadings below, make a style that reads
    // the wrong setting fail.
    ColorScheme::menu_text_color = 0x111111;
    ColorScheme::menu_text_color_small = 0x222222;
    ColorScheme::main_menu_text_color = 0x333333;
    config.normalFontName = "Lobster Two";
    config.smallFontName = "Lato";
    // Sizes are cut to whole pixels: 54 x 1.03 = 55.62 gives the 55 expected for h1.
    config.difficultyLabelSize = 1.03;
    config.playModeLabelSize = 1;
    // Offsets and leadings are multiplied by the scale of 1.5: 2 becomes 3 for h1, 3 becomes 4.5
    // for h2 and 4 becomes 6 for p.
    config.difficultyMainTextOffset = 2;
    config.playModeLabelLeading = 3;
    config.difficultyDescriptionLeading = 4;
    auto sheet = ConfigResources::labelStyles(config, 800, 1.5);  // F = 54, h1 = 55, h2 = 54
    struct {
        const char* tag;
        std::vector<std::string> classes;
        double size;
        uint32_t color;
        double leading;
        bool bold;
        const char* font;
    } cases[] = {
        {"h1", {}, 55, 0x111111, 3, true, "Lobster Two"},
        {"h2", {}, 54, 0x111111, 4.5, true, "Lobster Two"},
        {"span", {"sub"}, 43, 0x111111, 4.5, true, "Lobster Two"},
        {"p", {}, 27.5, 0x222222, 6, false, "Lato"},
        {"span", {"primary"}, 0.56 * 72, 0x333333, 0, false, "Lobster Two"},
        {"span", {"secondary"}, 0.56 * 60, 0x333333, 0, false, "Lobster Two"},
        {"span", {"regular"}, 27, 0x333333, 0, false, "Lobster Two"},
        {"h1", {"minigames"}, 78, 0x333333, 3, false, "Lobster Two"},
        {"p", {"minigames"}, 30, 0x222222, 30, false, "Lato"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.classes.empty() ? "" : "." + c.classes[0]));
        auto style = sheet->resolve(c.tag, c.classes);
        // The fallbacks for size and colour, -1 and 1, match no row, so an unset property fails.
        // For leading and bold the fallback is 0 or false, so there an unset property passes as
        // that value.
        EXPECT_DOUBLE_EQ(style.size.value_or(-1), c.size);
        EXPECT_EQ(style.color.value_or(1), c.color);
        EXPECT_DOUBLE_EQ(style.leading.value_or(0), c.leading);
        EXPECT_EQ(style.bold.value_or(false), c.bold);
        EXPECT_EQ(style.font.value_or(""), c.font);
    }
    EXPECT_DOUBLE_EQ(sheet->resolve("span", {"miniGamesOffset"}).leading.value_or(0), 6);
    // This class sets a leading but no size, so a label using it has to get its size from
    // elsewhere.
    EXPECT_FALSE(sheet->resolve("span", {"miniGamesOffset"}).size.has_value());
    Config::resetInstance();
}

TEST(ConfigResources, TheLabelStylesBecomeTheLookOfEveryNewControlLabel) {
    using platform::gpu::ui::HtmlLabel;
    Config::resetInstance();
    Config& config = Config::getInstance();
    ConfigResources::readFonts(config, kAppDir);
    // The sheet has to be in config.styles before setLabelDefaults runs, because that call makes
    // it the default that the new button's label is checked against.
    config.styles = ConfigResources::labelStyles(config, 800, 1.5);
    const uint32_t menuText = ColorScheme::menu_text_color;
    // Changed after the sheet is built but before the defaults are set, so 0x123456 in the
    // button's format shows the colour is read in setLabelDefaults. The old value is put back at
    // the end.
    ColorScheme::menu_text_color = 0x123456;
    ConfigResources::setLabelDefaults(config, 1.5);

    platform::gpu::ui::SkinnedButton button;
    EXPECT_EQ(button.labelField().styleSheet(), config.styles);
    const auto& format = button.labelField().format();
    EXPECT_EQ(format.font, config.normalFontName);
    EXPECT_DOUBLE_EQ(format.size, 63);
    EXPECT_EQ(format.color, 0x123456u);
    auto own = std::make_shared<platform::classic::text::StyleTable>();
    HtmlLabel given("", own, platform::gpu::text::TextFormat{});
    EXPECT_EQ(given.styleSheet(), own) << "a label given its own look keeps it";
    EXPECT_EQ(given.format(), platform::gpu::text::TextFormat{});

    // The defaults are static and would otherwise shape labels created by later tests in the same
    // process.
    HtmlLabel::defaultStyleSheet.reset();
    HtmlLabel::defaultFormat.reset();
    ColorScheme::menu_text_color = menuText;
    Config::resetInstance();
}

TEST(ConfigResources, FontsParticlesAndPicturesOfTheContentPack) {
    Config::resetInstance();
    Config& config = Config::getInstance();
    ConfigResources::readFonts(config, kAppDir);
    ConfigResources::readParticles(config, kAppDir);
    auto& fonts = platform::classic::text::FontLibrary::instance();
    EXPECT_TRUE(fonts.hasFamily(config.normalFontName));
    EXPECT_TRUE(fonts.hasFamily(config.smallFontName));
    EXPECT_TRUE(fonts.hasFamily("FontAwesome"));
    ASSERT_TRUE(config.psTexture && config.psStarTexture && config.gameBGTex_bmp);
    EXPECT_GT(config.psTexture->width(), 0);
    EXPECT_EQ(config.psConfig.textureName, "particle.png");
    EXPECT_EQ(config.menuParticle.textureName, "particle.png");
    // The two particle set-ups must not end up as copies of one another.
    EXPECT_NE(config.psConfig, config.psIntro);
    Config::resetInstance();
}

TEST(ConfigResources, MissingFilesLeaveDefaultsWithALine) {
    Config::resetInstance();
    Config& config = Config::getInstance();
    // Has to exist before the readers run, so that their lines are captured.
    platform::runtime::LogCapture log;
    ConfigResources::readParticles(config, kAppDir / "absent");
    ConfigResources::readSkins(config, kAppDir / "absent", 1);
    EXPECT_EQ(config.psTexture, nullptr);
    EXPECT_EQ(config.mainMenuBtn_img(), nullptr);
    EXPECT_TRUE(log.contains("cannot read the picture"));
    Config::resetInstance();
}

TEST(ConfigResources, AFolderInPlaceOfAPictureIsSkippedWithALineNamingIt) {
    fakes::TempFolder app;
    // create_directories makes a folder with the picture's name, so the path exists but cannot be
    // read as a picture. This is a different case from an absent file and has its own log line.
    for (const char* file : {"ui/particle.png", "ui/gameBgTexture.png"})
        std::filesystem::create_directories(app / file);
    Config::resetInstance();
    Config& config = Config::getInstance();
    platform::runtime::LogCapture log;
    ConfigResources::readFonts(config, app.path());
    ConfigResources::readParticles(config, app.path());
    EXPECT_EQ(config.psTexture, nullptr);
    EXPECT_EQ(config.gameBGTex_bmp, nullptr);
    // The full path is part of the expected text, so each of the two pictures needs its own line.
    for (const char* file : {"ui/particle.png", "ui/gameBgTexture.png"})
        EXPECT_TRUE(log.contains((app / file).string() + ": is a folder")) << file;
    Config::resetInstance();
}
