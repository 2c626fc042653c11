/*
 * Turns the settings XML into the fields of the single Config object. Text comes in through
 * readConfigText and an already parsed document through readConfigDocument; both end in
 * readConfig, which runs the section readers, then loads resources and makes the background
 * gradient. When the input is missing or unusable, the shipped XML is read in its place. Most
 * settings pass through a helper that fetches the text and may log how it will be read, then
 * through a conversion that makes the value. Creating the object reads no settings, so one of the
 * two read calls has to follow.
 */
#include "game/hidden_objects/Config.h"

#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include "game/hidden_objects/ConfigResources.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/ShippedConfig.h"
#include "game/hidden_objects/utils/SettingText.h"
#include "platform/gpu/ui/HtmlLabel.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileRead.h"

namespace hidden_objects {

using namespace utils;

namespace {
/// Larger than any count, cost, size or offset the settings hold.
constexpr double kLargestSetting = 1e6;

// A missing element, or a null base, gives an empty string rather than an error, because pugixml
// lets calls on null nodes through. A whole absent section therefore reaches the conversions as
// empty texts.
std::string textAt(const pugi::xml_node& base, const char* path) {
    return base.first_element_by_path(path).text().as_string();
}

// A missing attribute also gives an empty string. These texts do not pass through flagAt, so an
// unusual include value is not logged.
std::string includeOf(const pugi::xml_node& base, const char* path) {
    return base.first_element_by_path(path).attribute("include").as_string();
}

/// Says in one line that a setting's text is not what the game reads there, and how it is read.
void say(const pugi::xml_node& base, const char* path, const std::string& text,
         const std::string& how) {
    // Long texts are cut to keep the log to one short line: a 60-character value shows its first
    // 40 characters and three dots.
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    platform::runtime::Log::debug(std::string("Config: ") + Config::FILE_PATH + ": " + base.path() +
                                  "/" + path + " \"" + shown + "\" " + how);
}

// The stream's default format keeps six significant digits, so 2500000 is shown as 2.5e+06.
std::string shownNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

/// The text of a numeric setting, said when it is no plain decimal number of a sane size.
std::string numberAt(const pugi::xml_node& base, const char* path, bool count = false) {
    const std::string text = textAt(base, path);
    // A blank or absent setting is not worth a log line; the conversion that follows decides its
    // value.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return text;
    const double v = readNumber(text);
    // Only the first matching complaint is logged. NaN is tested first, so a word that happens to
    // contain an x is called "not a number" and the hexadecimal branch sees only texts that did
    // parse. A value of 2000000 is logged as out of range, reading as 2e+06.
    if (std::isnan(v))
        say(base, path, text, "is not a number; it reads as 0");
    else if (text.find_first_of("xX") != std::string::npos)
        say(base, path, text, "is hexadecimal; it reads as " + shownNumber(v));
    else if (std::abs(v) > kLargestSetting)
        say(base, path, text, "is out of range; it reads as " + shownNumber(v));
    else if (count && v < 0)
        say(base, path, text, "is negative; it reads as " + shownNumber(v));
    // The original text goes back unchanged, even after a complaint: these checks report a value
    // but do not clamp or replace it.
    return text;
}

/// The text of a count or an amount: numberAt, and negative values are said too.
std::string countAt(const pugi::xml_node& base, const char* path) {
    return numberAt(base, path, true);
}

/// The text of an amount read by its leading integer ("40 coins"), said when it has none, or
/// it is hexadecimal or negative.
std::string amountAt(const pugi::xml_node& base, const char* path) {
    // Optional blanks and a sign may come before the first digit, so "40 coins" and "-5 coins"
    // pass while "coins 40" is reported as having no leading number.
    static const std::regex leading(R"(^\s*[+-]?\d)");
    const std::string text = textAt(base, path);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return text;
    const int32_t v = readLeadingInt(text);
    // The hexadecimal test has to come after this one but before the sign test: "0x10" begins with
    // a digit and so passes here, and would otherwise go unreported.
    if (!std::regex_search(text, leading))
        say(base, path, text, "has no leading number; it reads as 0");
    else if (std::regex_search(text, std::regex(R"(^\s*[+-]?0[xX])")))
        say(base, path, text, "is hexadecimal; it reads as " + std::to_string(v));
    else if (v < 0)
        say(base, path, text, "is negative; it reads as " + std::to_string(v));
    return text;
}

/// The text of a flag, said when it is neither "true" nor "false".
std::string flagAt(const pugi::xml_node& base, const char* path) {
    const std::string text = textAt(base, path);
    // The comparison is exact, so "True" is reported. An empty text is let through silently,
    // because an absent flag is ordinary.
    if (!text.empty() && text != "true" && text != "false")
        say(base, path, text, "is neither true nor false; it reads as false");
    return text;
}

/// Says entities the file uses that XML does not define: the parser leaves them as text.
void sayUndefinedEntities(const std::string& xml) {
    // A name must start with a letter or underscore, so numeric references such as &#233; do not
    // match and are left to the parser.
    static const std::regex entity(R"(&([A-Za-z_][A-Za-z0-9._-]*);)");
    static const std::set<std::string> defined{"lt", "gt", "amp", "apos", "quot"};
    std::set<std::string> said;
    // The raw text is searched, not the parsed tree, so an entity inside a comment or CDATA
    // section is found too. The set of names already said limits repeats: ten uses of &nbsp; give
    // one log line.
    for (std::sregex_iterator it(xml.begin(), xml.end(), entity), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (!defined.count(name) && said.insert(name).second)
            platform::runtime::Log::debug(std::string("Config: ") + Config::FILE_PATH +
                                          ": the entity &" + name +
                                          "; is not defined; it stays as text");
    }
}

// The sole owner of the instance. As a local static it is built on first use, so it does not
// depend on the order in which other globals are initialised.
std::unique_ptr<Config>& instanceSlot() {
    static std::unique_ptr<Config> slot;
    return slot;
}
}  // namespace

Config::Config() {
    // Fonts need the engine's application directory, so they are skipped when no engine exists
    // yet. The object is passed by reference because it is not in the slot until construction
    // ends; calling getInstance from here would find the slot empty and construct another Config.
    if (Engine::inst != nullptr)
        ConfigResources::readFonts(*this, Engine::inst->appDir);
}

Config::~Config() {
    // The raw pointer is cleared only if it still refers to this object, so destroying a different
    // Config leaves it alone.
    if (inst == this)
        inst = nullptr;
    // The controls' defaults must not outlive the game module that made them.
    if (styles && platform::gpu::ui::HtmlLabel::defaultStyleSheet == styles) {
        // The format is dropped along with the style sheet, on the strength of the sheet alone: if
        // another owner has since installed its own sheet, both defaults stay.
        platform::gpu::ui::HtmlLabel::defaultStyleSheet.reset();
        platform::gpu::ui::HtmlLabel::defaultFormat.reset();
    }
}

Config& Config::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // Stored before anything else runs: the save store asks for this same object while
        // it opens.
        slot.reset(new Config());
        inst = slot.get();
    }
    return *slot;
}

// Destroys the instance, so references obtained from getInstance earlier must not be used
// afterwards. The next getInstance makes a new object whose settings have to be read again.
void Config::resetInstance() {
    instanceSlot().reset();
}

// A null pointer means that there is no file, which is logged differently from text that does not
// parse.
void Config::readConfigText(const std::string* xmlText) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed;
    if (xmlText)
        parsed = doc.load_string(xmlText->c_str());
    // Well-formed XML is not enough: a file whose root is <settings> parses, but has no config
    // child and falls back as malformed, with the root's name in the log.
    if (!xmlText || !parsed || !doc.child("config")) {
        std::string why = !xmlText  ? "missing"
                          : !parsed ? std::string("malformed: ") + parsed.description()
                                    : std::string("malformed: the root element is <") +
                                          doc.document_element().name() + ">, not <config>";
        platform::runtime::Log::debug(std::string("Config: ") + FILE_PATH + " unusable (" + why +
                                      "); using the shipped settings");
        // Loading again discards whatever the failed attempt left in the document, so the settings
        // come wholly from one source and are not a mix of both.
        doc.load_string(kShippedConfigXml);
    } else {
        sayUndefinedEntities(*xmlText);
    }
    // The nodes point into doc, which is destroyed when this function returns. Whatever the
    // readers keep has to be copied out during this call.
    readConfig(doc.child("config"));
}

void Config::readConfigDocument(const pugi::xml_document* doc, const std::filesystem::path& file) {
    // The normal path uses the tree as parsed by the caller and does not touch the file. A null
    // document, an empty one or one with another root goes on to the diagnosis below.
    if (doc && std::string_view(doc->document_element().name()) == "config")
        return readConfig(doc->document_element());
    // Read again to tell a missing file from a malformed one, and why.
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(file, ec))
        return readConfigText(nullptr);
    auto content = platform::storage::readWholeFile(file);
    if (!content.ok()) {
        platform::runtime::Log::debug(std::string("Config: ") + FILE_PATH + " unusable (missing: " +
                                      content.error + "); using the shipped settings");
        // The reason has been logged already. Passing the shipped text, rather than null, keeps
        // readConfigText from logging a second "missing" line.
        std::string shipped = kShippedConfigXml;
        return readConfigText(&shipped);
    }
    readConfigText(&content.bytes);
}

void Config::readConfig(const pugi::xml_node& root) {
    // The colour scheme is replaced on each read, which destroys the previous one; do not hold
    // pointers into it across a reload.
    colorScheme = std::make_unique<ui::colors::ColorScheme>(&root);
    readScreens(root);
    readUiConfig(root);
    readMiniGames(root);
    // Runs once the three readers have filled the fields, since it receives the whole object. By
    // the time the gradient is made, the bg_grad_ values are in place as well.
    ConfigResources::readAll(*this);
    createBGGradient();
}

void Config::readScreens(const pugi::xml_node& root) {
    auto screens = root.child("screens");
    includeAboutGame = readFlag(includeOf(screens, "about_game"));
    // The texts of an optional screen are read only when it is included. Otherwise the fields keep
    // what they held before, so test the include flag before using them.
    if (includeAboutGame) {
        aboutGameTitle = textAt(screens, "about_game/title");
        aboutGameURL = textAt(screens, "about_game/url");
    }
    includeLink = readFlag(includeOf(screens, "link_page"));
    if (includeLink) {
        linkTitle = textAt(screens, "link_page/title");
        linkURL = textAt(screens, "link_page/url");
    }
    includeCredits = readFlag(includeOf(screens, "credits"));
    if (includeCredits) {
        creditsTitle = textAt(screens, "credits/title");
        creditsContent = textAt(screens, "credits/content");
    }
    // These addresses have no include flag and are read each time.
    facebookURL = textAt(screens, "facebook_icon/url");
    gamesSiteURL = textAt(screens, "plumcrest_icon/url");
    gamesSiteCampaign = textAt(screens, "plumcrest_icon/utm_campaign");
}

void Config::readUiConfig(const pugi::xml_node& root) {
    auto ui = root.child("ui_config");
    readSettings(ui.child("settings"));
    // The adverts section is nested inside settings, unlike the layout sections, which sit
    // directly under ui_config.
    readAds(ui.first_element_by_path("settings/ads"));
    readLayoutSections(ui);
    readStoryAndOverlay(ui);
}

void Config::readSettings(const pugi::xml_node& s) {
    resolution = textAt(s, "resolution");
    // This one goes to a static of Engine rather than to a field here, so reading the settings
    // changes state outside this object. Any text other than exactly "virtual_currency" makes it
    // false.
    Engine::isFreeGame = textAt(s, "lock_mode") == "virtual_currency";
    lock_difficulty = readFlag(flagAt(s, "lock_difficulty"));
    lock_levels = readFlag(flagAt(s, "lock_levels"));
    lock_playModes = readFlag(flagAt(s, "lock_playModes"));
    lock_hints = readFlag(flagAt(s, "lock_hints"));
    includeArtGallery = readFlag(flagAt(s, "show_art_gallery"));
    lock_artGallery = readFlag(flagAt(s, "lock_artGallery"));
    // Counts go through countAt, so a negative one is logged, though it is still stored as it
    // reads.
    num_free_hints = readInt(countAt(s, "num_free_hints"));
    num_free_levels = readInt(countAt(s, "num_free_levels"));
    levelCostBaseValue = readInt(countAt(s, "level_cost_base_value"));
    levelCostIncrement = readInt(countAt(s, "level_cost_increment"));
    mapLevelCostBaseValue = readInt(countAt(s, "map_level_cost_base_value"));
    mapLevelCostIncrement = readInt(countAt(s, "map_level_cost_increment"));
    // Amounts may carry words after the number, as in "40 coins", so they need both the lenient
    // check and the leading-integer conversion. Keep the two paired: numberAt would judge the text
    // by a different rule from the one that reads it.
    maxCostPerLevelFree = readLeadingInt(amountAt(s, "max_cost_per_level_free"));
    maxCostPerLevelMap = readLeadingInt(amountAt(s, "max_cost_per_level_map"));
    surveysAwardsEnabled = readFlag(flagAt(s, "survey_awards_on"));
    surveyAwardCost = readLeadingInt(amountAt(s, "survey_awards_win_amount"));
    videoAwardCost = readLeadingInt(amountAt(s, "video_awards_win_amount"));
    enableAutoShow3D = readFlag(flagAt(s, "enable_auto_show_3D"));
}

void Config::readAds(const pugi::xml_node& a) {
    ad_showMenuFirstRun = readFlag(flagAt(a, "showMenuFirstRun"));
    ad_showMenuAfterFirstRun = readFlag(flagAt(a, "showMenuAfterFirstRun"));
    // AdController divides its counts by these three numbers, and zero turns that occasion's
    // adverts off.
    ad_showAfterEachXLevels = readInt(countAt(a, "showAfterEachXLevels"));
    ad_showAfterEachXMatch3 = readInt(countAt(a, "showAfterEachXMatch3"));
    ad_showAfterEachXPairs = readInt(countAt(a, "showAfterEachXPairs"));
    ad_useAdVideoButtons = readFlag(flagAt(a, "useAdVideoButtons"));
}

void Config::readLayoutSections(const pugi::xml_node& ui) {
    // Layout values use numberAt without the count check, because a negative offset or shift is
    // legitimate and should not be logged.
    main_menu_hue_shift = readReal(numberAt(ui, "mainMenu/main_menu_hue_shift"));
    difficultyLabelSize = readReal(numberAt(ui, "difficulty/main_font_size"));
    difficultyMainTextOffset = readReal(numberAt(ui, "difficulty/main_text_offset"));
    difficultyDescriptionLeading = readReal(numberAt(ui, "difficulty/description_leading"));
    playModeLabelSize = readReal(numberAt(ui, "gamePlayMode/label_size"));
    playModeLabelLeading = readReal(numberAt(ui, "gamePlayMode/label_leading"));
    playModeLabelYOffset = readReal(numberAt(ui, "gamePlayMode/label_y_offset"));
    playModeLockIconSize = readReal(numberAt(ui, "gamePlayMode/lock_icon_size"));
    playModeLockedIconsAlpha = readReal(numberAt(ui, "gamePlayMode/locked_icons_alpha"));
    playModeLockIconAlpha = readReal(numberAt(ui, "gamePlayMode/lock_icon_alpha"));
    playModeLockIconMargin = readReal(numberAt(ui, "gamePlayMode/lock_icon_margin"));
    levelsLockIconAlpha = readReal(numberAt(ui, "levels/lock_icon_alpha"));
    levelsLockIconSize = readReal(numberAt(ui, "levels/lock_icon_size"));
    levelsBorderSize = readReal(numberAt(ui, "levels/border_size"));

    creditsFontSize = readReal(numberAt(ui, "credits/font_size"));
    slotsTokenNumber = readReal(numberAt(ui, "slots/token_number"));
    slotsTokenNumberYOffset = readReal(numberAt(ui, "slots/token_number_y_offset"));
    slotsSpinsLabel = readReal(numberAt(ui, "slots/spins_label"));
    slotsSpinsLabelYOffset = readReal(numberAt(ui, "slots/spins_label_y_offset"));
    slotsSpinsNumber = readReal(numberAt(ui, "slots/spins_number"));
    slotsInfoText = readReal(numberAt(ui, "slots/info_text"));
    bg_grad_top = readReal(numberAt(ui, "background_gradient/top"));
    bg_grad_mid_top = readReal(numberAt(ui, "background_gradient/mid_top"));
    bg_grad_mid = readReal(numberAt(ui, "background_gradient/middle"));
    bg_grad_mid_bottom = readReal(numberAt(ui, "background_gradient/mid_bottom"));
    bg_grad_bottom = readReal(numberAt(ui, "background_gradient/bottom"));

    // The switch is an attribute of the element, while the values below are its children. They are
    // read even when the switch is off, so code that uses them has to test cxp_On itself.
    cxp_On = readFlag(includeOf(ui, "cross_promotion"));
    cxp_SplashOn = readFlag(flagAt(ui, "cross_promotion/show_splash"));
    cxp_MenuButtonOn = readFlag(flagAt(ui, "cross_promotion/show_menu_button"));
    // Colours skip numberAt, which would log ordinary ones: 0xFFFFFF is hexadecimal, and its value
    // 16777215 is above the largest sane setting.
    cxp_BgColor = readUint(textAt(ui, "cross_promotion/bg_color"));
    cxp_ID = textAt(ui, "cross_promotion/id");
    cxp_Url = textAt(ui, "cross_promotion/url");
}

void Config::readStoryAndOverlay(const pugi::xml_node& ui) {
    storyFunFactMode = readFlag(flagAt(ui, "story/fun_fact_mode"));
    storyButtonTextSize = readReal(numberAt(ui, "story/button_text_size"));
    storyCornerSize = readReal(numberAt(ui, "story/corner_size"));
    storyModalTransparency = readReal(numberAt(ui, "story/modal_transparency"));
    storyTextSize = readReal(numberAt(ui, "story/text_size"));
    storyTextLeading = readReal(numberAt(ui, "story/text_leading"));
    // Border size and shadow offset are stored as whole numbers, unlike the neighbouring text
    // sizes and alphas, which keep their fractions.
    storyBorderSize = readInt(numberAt(ui, "story/border_size"));
    storyBorderColor = readUint(textAt(ui, "story/border_color"));
    storyShadowOffset = readInt(numberAt(ui, "story/shadow_offset"));
    storyShadowAlpha = readReal(numberAt(ui, "story/shadow_alpha"));

    overlayScreenTitle = readReal(numberAt(ui, "overlay/screen_title"));
    overlayHeadingText = readReal(numberAt(ui, "overlay/heading_text"));
    overlayParagraphTextSmall = readReal(numberAt(ui, "overlay/paragraph_text_small"));
    overlayParagraphTextMedium = readReal(numberAt(ui, "overlay/paragraph_text_medium"));
    overlayMedTextLeading = readReal(numberAt(ui, "overlay/paragraph_text_medium_leading"));
    overlayParagraphTextBig = readReal(numberAt(ui, "overlay/paragraph_text_big"));
    overlayButtonLabel = readReal(numberAt(ui, "overlay/button_label"));
    overlayModalTransparency = readReal(numberAt(ui, "overlay/modal_alpha"));
    overlayBtnCornerRadius = readReal(numberAt(ui, "overlay/btn_bg_corner_radius"));
    overlayModalColor = readReal(numberAt(ui, "overlay/modal_color"));
}

void Config::readMiniGames(const pugi::xml_node& root) {
    auto mini = root.child("mini_games");
    includeMiniGames = readFlag(mini.attribute("include").as_string());
    includeMatch3 = readFlag(mini.child("match3").attribute("include").as_string());
    includeMemory = readFlag(mini.child("pairs").attribute("include").as_string());
    // Cleared first, so that a second read does not list the games twice.
    minigames_xml.clear();
    // Collects element names in document order and skips other nodes, such as text. Include flags
    // are not consulted: <match3 include="false"/> followed by <pairs/> still gives "match3",
    // "pairs".
    for (auto child : mini.children())
        if (child.type() == pugi::node_element)
            minigames_xml.emplace_back(child.name());
}

}  // namespace hidden_objects
