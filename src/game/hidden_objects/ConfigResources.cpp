/*
 * Loads the files that ship with the game, derives the looks that depend on the screen, and stores
 * both in Config. readFonts needs only a folder; readAll takes folder, texture factor, stage size
 * and scale from Engine::inst and changes nothing when there is no engine. Within readAll the
 * label styles are computed from sizes already in the Config, and setLabelDefaults then publishes
 * that sheet to HtmlLabel. A picture or emitter file that cannot be read is logged and the load
 * goes on. The image getters at the end wrap the skins loaded by readSkins.
 */
#include "game/hidden_objects/ConfigResources.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/classic/text/FontLibrary.h"
#include "platform/gpu/ui/HtmlLabel.h"
#include "platform/media/ImageDecoder.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileRead.h"

namespace hidden_objects {

using platform::classic::text::StyleTable;
using platform::classic::text::TextStylePatch;
using platform::gpu::Rectangle;
using platform::runtime::Log;
using ui::colors::ColorScheme;

namespace {

// Family names, not file names: registerFont returns them as they are and does not take the name
// from the file, so replacing a font by one of another family means changing the constant too.
constexpr const char* kTitleFamily = "Lobster Two";
constexpr const char* kBodyFamily = "Lato";
constexpr const char* kIconFamily = "FontAwesome";
constexpr const char* kIconFont = "fonts/FontAwesome.otf";
// Design size of a control label, scaled with the screen.
constexpr double kControlLabelSize = 42;

// The application folder is given as a path here (tests point at the built content pack).
std::optional<std::string> readFile(const std::filesystem::path& file, const char* what) {
    auto content = platform::storage::readWholeFile(file);
    // An empty file that reads without error comes back as an empty string; nullopt means that the
    // read itself failed.
    if (!content.ok()) {
        Log::debug(std::string("Config: cannot read the ") + what + " " + content.error);
        return std::nullopt;
    }
    return std::move(content.bytes);
}

std::optional<platform::media::PixelBuffer> readPicture(const std::filesystem::path& file) {
    auto bytes = readFile(file, "picture");
    if (!bytes)
        return std::nullopt;
    // The span only views the string in bytes, which has to stay alive until decode has returned.
    auto result = platform::media::ImageDecoder::decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (!result.ok())
        Log::debug("Config: unreadable picture " + file.string() + ": " + result.error);
    // A failed decode is only logged above; callers go by whether the returned optional holds a
    // picture.
    return result.picture;
}

std::shared_ptr<platform::gpu::Texture> readTexture(const std::filesystem::path& file) {
    auto picture = readPicture(file);
    return picture ? platform::gpu::Texture::fromPixelBuffer(std::move(*picture)) : nullptr;
}

platform::gpu::particles::EmitterDescription readEmitter(const std::filesystem::path& file) {
    auto text = readFile(file, "emitter description");
    // When the read failed the parser gets empty text, so callers receive a description object in
    // either case and need no null check.
    return platform::gpu::particles::EmitterDescription::fromXml(text ? *text : "");
}

// The family a font file brings, or the expected family when the file cannot be added. The
// font library names a file it cannot read; a missing one is said where its family is first
// asked for (with the family used instead), or once when there is no font at all.
std::string registerFont(const std::filesystem::path& file, const char* family) {
    auto& fonts = platform::classic::text::FontLibrary::instance();
    std::error_code ec;
    // A family that is already registered, for example through the folder the engine adds at
    // start, is not added again. With the error_code overload a failed lookup counts as a missing
    // file instead of throwing.
    if (!fonts.hasFamily(family) && std::filesystem::exists(file, ec))
        fonts.addFile(file);
    return family;
}

std::shared_ptr<platform::gpu::NineSliceImage> imageOf(
    const std::shared_ptr<platform::gpu::Texture>& texture, const Rectangle& grid) {
    return texture ? std::make_shared<platform::gpu::NineSliceImage>(texture, grid) : nullptr;
}

// A leading of nullopt leaves that property unset in the patch, as the button classes below need;
// the other four are set on every call.
TextStylePatch style(double size, uint32_t color, std::optional<double> leading, bool bold,
                     const std::string& font) {
    TextStylePatch patch;
    patch.size = size;
    patch.color = color;
    patch.leading = leading;
    patch.bold = bold;
    patch.font = font;
    return patch;
}

}  // namespace

void ConfigResources::readFonts(Config& config, const std::filesystem::path& appDir) {
    config.normalFontName = registerFont(appDir / Config::TitleFontFont, kTitleFamily);
    config.smallFontName = registerFont(appDir / Config::SmallTextFont, kBodyFamily);
    // The returned name is dropped because no Config field keeps it; the call is made to register
    // the icon font.
    registerFont(appDir / kIconFont, kIconFamily);
    // If the paper picture cannot be read, gameBGTex_bmp keeps what it had, which is null in a new
    // Config.
    if (auto paper = readPicture(appDir / config.GameBGTex))
        config.gameBGTex_bmp = std::make_shared<platform::classic::Canvas>(std::move(*paper));
}

void ConfigResources::readParticles(Config& config, const std::filesystem::path& appDir) {
    config.psHintConfig = readEmitter(appDir / Config::HintParticlesConfig);
    config.psConfig = readEmitter(appDir / Config::ParticlesConfig);
    config.psIntro = readEmitter(appDir / Config::ParticlesIntro);
    config.psTexture = readTexture(appDir / Config::ParticleGFX);
    config.psImplosion = readEmitter(appDir / Config::ImplosionParticlesConfig);
    config.psStarTexture = readTexture(appDir / Config::StarParticleGFX);
    config.menuParticle = readEmitter(appDir / Config::MenuParticleConfig);
}

// The grids are x, y, width and height within the skin picture. The 2x values are not the 1x
// values doubled (18 wide becomes 32 for mainMenuBtn_), so a changed skin needs both entered. Any
// factor other than 2 gets the 1x grid.
Rectangle ConfigResources::skinGrid(const std::string& stem, int factor) {
    const bool big = factor == 2;
    if (stem == "mainMenuBtn_")
        return big ? Rectangle{20, 12, 32, 43} : Rectangle{12, 8, 18, 25};
    if (stem == "mainMenuBtnBig_")
        return big ? Rectangle{15, 12, 17, 81} : Rectangle{9, 7, 12, 51};
    // Reached by every stem not named above, so menu-btn_ and menu-btn-d_ share this grid, and a
    // new skin gets it too unless it has its own case.
    return big ? Rectangle{18, 15, 10, 15} : Rectangle{8, 8, 12, 11};
}

void ConfigResources::readSkins(Config& config, const std::filesystem::path& appDir, int factor) {
    // With factor 2 the stem mainMenuBtn_ leads to ui/mainMenuBtn_2x.png.
    const std::string suffix = std::to_string(factor) + "x.png";
    auto skin = [&](const std::string& stem) {
        return Config::ButtonSkin{readTexture(appDir / "ui" / (stem + suffix)),
                                  skinGrid(stem, factor)};
    };
    config.mainMenuBtnSkin_ = skin("mainMenuBtn_");
    config.mainMenuBtnBigSkin_ = skin("mainMenuBtnBig_");
    config.menuBtnSkin_ = skin("menu-btn_");
    config.menuBtnDownSkin_ = skin("menu-btn-d_");
}

// Heights follow the stage height and widths the stage width. On a 600 by 1000 stage a is 90, so
// the primary button gets label size 50.4, width 372 and height 90.
std::map<std::string, Rectangle> ConfigResources::buttonMetrics(int stageWidth, int stageHeight,
                                                                double s) {
    const double w = stageWidth;
    const double a = utils::toInt32(0.09 * stageHeight);
    const double b = utils::toInt32(0.075 * stageHeight);
    const double c = utils::toInt32(0.12 * stageHeight);
    const double d = utils::toInt32(0.175 * stageHeight);
    // Used for label sizes only: at a stage height of 1000 it is 200, giving 56 for difficulty and
    // minigames, whose heights are d and 130 * s.
    const double g = utils::toInt32(0.2 * stageHeight);
    return {
        {Config::BTN_TYPE_PRIMARY, {0.56 * a, -10 * s, 0.62 * w, a}},
        {Config::BTN_TYPE_SECONDARY, {0.56 * b, -8 * s, 0.46 * w, b}},
        {Config::BTN_TYPE_REGULAR, {0.45 * b, -7 * s, double(utils::toInt32(0.4 * w)), b}},
        {Config::BTN_TYPE_GLF, {b, -4 * s, 0.32 * w, c}},
        {Config::BTN_TYPE_CXP, {b, -7 * s, 0.32 * w, c}},
        {Config::BTN_TYPE_DIFFICULTY, {0.28 * g, -8 * s, double(utils::toInt32(0.8 * w)), d}},
        {Config::BTN_TYPE_MINIGAMES, {0.28 * g, -10 * s, double(utils::toInt32(0.9 * w)), 130 * s}},
    };
}

std::shared_ptr<StyleTable> ConfigResources::labelStyles(const Config& config, int stageHeight,
                                                         double s) {
    // The two label sizes from the configuration are multipliers of this base. With s at 1 and
    // difficultyLabelSize at 1.5, h1 becomes 54 and the p style 27.
    const int32_t f = utils::toInt32(36 * s);
    const double h1 = utils::toInt32(f * config.difficultyLabelSize);
    const double h2 = utils::toInt32(f * config.playModeLabelSize);
    // Here b and a, with the factors 0.56 and 0.45 below, repeat the label sizes of buttonMetrics
    // for the primary, secondary and regular buttons. Change them in both places or the styles and
    // buttonsConfig drift apart.
    const double b = utils::toInt32(0.075 * stageHeight);
    const double a = utils::toInt32(0.09 * stageHeight);
    const std::string& title = config.normalFontName;
    const std::string& body = config.smallFontName;
    const uint32_t text = ColorScheme::menu_text_color;
    const uint32_t small = ColorScheme::menu_text_color_small;
    const uint32_t mainMenu = ColorScheme::main_menu_text_color;
    auto sheet = std::make_shared<StyleTable>();
    sheet->setStyle("h1", style(h1, text, config.difficultyMainTextOffset * s, true, title));
    sheet->setStyle("h2", style(h2, text, config.playModeLabelLeading * s, true, title));
    sheet->setStyle(".sub", style(utils::toInt32(0.8 * h2), text, config.playModeLabelLeading * s,
                                  true, title));
    sheet->setStyle("p",
                    style(h1 / 2, small, config.difficultyDescriptionLeading * s, false, body));
    sheet->setStyle(".primary", style(0.56 * a, mainMenu, std::nullopt, false, title));
    sheet->setStyle(".secondary", style(0.56 * b, mainMenu, std::nullopt, false, title));
    sheet->setStyle(".regular", style(0.45 * b, mainMenu, std::nullopt, false, title));
    sheet->setStyle("h1.minigames", style(52 * s, mainMenu, std::nullopt, false, title));
    sheet->setStyle("p.minigames", style(20 * s, small, 20 * s, false, body));
    // Filled by hand because only the leading is meant to be set; style() would also fix size,
    // colour, weight and font.
    TextStylePatch offset;
    offset.leading = 4 * s;
    sheet->setStyle(".miniGamesOffset", offset);
    return sheet;
}

void ConfigResources::readAll(Config& config) {
    const Engine* engine = Engine::inst;
    if (engine == nullptr)
        return;
    readParticles(config, engine->appDir);
    readSkins(config, engine->appDir, engine->textureScaleFactor);
    Config::buttonsConfig = buttonMetrics(engine->wid, engine->hei, Engine::SCALE);
    // The label sizes and leadings must already have been read into config; while they are still
    // 0, the h1, h2, .sub and p styles come out with size 0.
    config.styles = labelStyles(config, engine->hei, Engine::SCALE);
    // Has to follow the line above, since it publishes config.styles.
    setLabelDefaults(config, Engine::SCALE);
}

void ConfigResources::setLabelDefaults(const Config& config, double scale) {
    platform::gpu::text::TextFormat format;
    format.font = config.normalFontName;
    format.size = kControlLabelSize * scale;
    format.color = ColorScheme::menu_text_color;
    // These defaults are static members, so a later call with another config or scale replaces
    // them for the whole game.
    platform::gpu::ui::HtmlLabel::defaultStyleSheet = config.styles;
    platform::gpu::ui::HtmlLabel::defaultFormat = format;
}

// This getter and the three below give null until readSkins has filled the skins, which readAll
// skips without an engine.
std::shared_ptr<platform::gpu::NineSliceImage> Config::mainMenuBtn_img() const {
    return imageOf(mainMenuBtnSkin_.texture, mainMenuBtnSkin_.grid);
}

std::shared_ptr<platform::gpu::NineSliceImage> Config::mainMenuBtnBig_img() const {
    return imageOf(mainMenuBtnBigSkin_.texture, mainMenuBtnBigSkin_.grid);
}

std::shared_ptr<platform::gpu::NineSliceImage> Config::menuBtn_img() const {
    return imageOf(menuBtnSkin_.texture, menuBtnSkin_.grid);
}

std::shared_ptr<platform::gpu::NineSliceImage> Config::menuBtnDown_img() const {
    return imageOf(menuBtnDownSkin_.texture, menuBtnDownSkin_.grid);
}

}  // namespace hidden_objects
