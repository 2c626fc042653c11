#include "game/hidden_objects/Config.h"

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
std::string textAt(const pugi::xml_node& base, const char* path) {
    return base.first_element_by_path(path).text().as_string();
}

std::string includeOf(const pugi::xml_node& base, const char* path) {
    return base.first_element_by_path(path).attribute("include").as_string();
}

std::unique_ptr<Config>& instanceSlot() {
    static std::unique_ptr<Config> slot;
    return slot;
}
}  // namespace

Config::Config() {
    if (Engine::inst != nullptr)
        ConfigResources::readFonts(*this, Engine::inst->appDir);
}

Config::~Config() {
    if (inst == this)
        inst = nullptr;
    // The controls' defaults must not outlive the game module that made them.
    if (styles && platform::gpu::ui::HtmlLabel::defaultStyleSheet == styles) {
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

void Config::resetInstance() {
    instanceSlot().reset();
}

void Config::readConfigText(const std::string* xmlText) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed;
    if (xmlText)
        parsed = doc.load_string(xmlText->c_str());
    if (!xmlText || !parsed || !doc.child("config")) {
        std::string why = !xmlText  ? "missing"
                          : !parsed ? std::string("malformed: ") + parsed.description()
                                    : std::string("malformed: the root element is <") +
                                          doc.document_element().name() + ">, not <config>";
        platform::runtime::Log::debug(std::string("Config: ") + FILE_PATH + " unusable (" + why +
                                      "); using the shipped settings");
        doc.load_string(kShippedConfigXml);
    }
    readConfig(doc.child("config"));
}

void Config::readConfigDocument(const pugi::xml_document* doc, const std::filesystem::path& file) {
    if (doc && std::string_view(doc->document_element().name()) == "config")
        return readConfig(doc->document_element());
    // Read again to tell a missing file from a malformed one, and why.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return readConfigText(nullptr);
    auto content = platform::storage::readWholeFile(file);
    if (!content.ok()) {
        platform::runtime::Log::debug(std::string("Config: ") + FILE_PATH + " unusable (missing: " +
                                      content.error + "); using the shipped settings");
        std::string shipped = kShippedConfigXml;
        return readConfigText(&shipped);
    }
    readConfigText(&content.bytes);
}

void Config::readConfig(const pugi::xml_node& root) {
    colorScheme = std::make_unique<ui::colors::ColorScheme>(&root);
    readScreens(root);
    readUiConfig(root);
    readMiniGames(root);
    ConfigResources::readAll(*this);
    createBGGradient();
}

void Config::readScreens(const pugi::xml_node& root) {
    auto screens = root.child("screens");
    includeAboutGame = readFlag(includeOf(screens, "about_game"));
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
    facebookURL = textAt(screens, "facebook_icon/url");
    gamesSiteURL = textAt(screens, "plumcrest_icon/url");
    gamesSiteCampaign = textAt(screens, "plumcrest_icon/utm_campaign");
}

void Config::readUiConfig(const pugi::xml_node& root) {
    auto ui = root.child("ui_config");
    readSettings(ui.child("settings"));
    readAds(ui.first_element_by_path("settings/ads"));
    readLayoutSections(ui);
    readStoryAndOverlay(ui);
}

void Config::readSettings(const pugi::xml_node& s) {
    resolution = textAt(s, "resolution");
    Engine::isFreeGame = textAt(s, "lock_mode") == "virtual_currency";
    lock_difficulty = readFlag(textAt(s, "lock_difficulty"));
    lock_levels = readFlag(textAt(s, "lock_levels"));
    lock_playModes = readFlag(textAt(s, "lock_playModes"));
    lock_hints = readFlag(textAt(s, "lock_hints"));
    includeArtGallery = readFlag(textAt(s, "show_art_gallery"));
    lock_artGallery = readFlag(textAt(s, "lock_artGallery"));
    num_free_hints = readInt(textAt(s, "num_free_hints"));
    num_free_levels = readInt(textAt(s, "num_free_levels"));
    levelCostBaseValue = readInt(textAt(s, "level_cost_base_value"));
    levelCostIncrement = readInt(textAt(s, "level_cost_increment"));
    mapLevelCostBaseValue = readInt(textAt(s, "map_level_cost_base_value"));
    mapLevelCostIncrement = readInt(textAt(s, "map_level_cost_increment"));
    maxCostPerLevelFree = readLeadingInt(textAt(s, "max_cost_per_level_free"));
    maxCostPerLevelMap = readLeadingInt(textAt(s, "max_cost_per_level_map"));
    surveysAwardsEnabled = readFlag(textAt(s, "survey_awards_on"));
    surveyAwardCost = readLeadingInt(textAt(s, "survey_awards_win_amount"));
    videoAwardCost = readLeadingInt(textAt(s, "video_awards_win_amount"));
    enableAutoShow3D = readFlag(textAt(s, "enable_auto_show_3D"));
}

void Config::readAds(const pugi::xml_node& a) {
    ad_showMenuFirstRun = readFlag(textAt(a, "showMenuFirstRun"));
    ad_showMenuAfterFirstRun = readFlag(textAt(a, "showMenuAfterFirstRun"));
    ad_showAfterEachXLevels = readInt(textAt(a, "showAfterEachXLevels"));
    ad_showAfterEachXMatch3 = readInt(textAt(a, "showAfterEachXMatch3"));
    ad_showAfterEachXPairs = readInt(textAt(a, "showAfterEachXPairs"));
    ad_useAdVideoButtons = readFlag(textAt(a, "useAdVideoButtons"));
}

void Config::readLayoutSections(const pugi::xml_node& ui) {
    main_menu_hue_shift = readReal(textAt(ui, "mainMenu/main_menu_hue_shift"));
    difficultyLabelSize = readReal(textAt(ui, "difficulty/main_font_size"));
    difficultyMainTextOffset = readReal(textAt(ui, "difficulty/main_text_offset"));
    difficultyDescriptionLeading = readReal(textAt(ui, "difficulty/description_leading"));
    playModeLabelSize = readReal(textAt(ui, "gamePlayMode/label_size"));
    playModeLabelLeading = readReal(textAt(ui, "gamePlayMode/label_leading"));
    playModeLabelYOffset = readReal(textAt(ui, "gamePlayMode/label_y_offset"));
    playModeLockIconSize = readReal(textAt(ui, "gamePlayMode/lock_icon_size"));
    playModeLockedIconsAlpha = readReal(textAt(ui, "gamePlayMode/locked_icons_alpha"));
    playModeLockIconAlpha = readReal(textAt(ui, "gamePlayMode/lock_icon_alpha"));
    playModeLockIconMargin = readReal(textAt(ui, "gamePlayMode/lock_icon_margin"));
    levelsLockIconAlpha = readReal(textAt(ui, "levels/lock_icon_alpha"));
    levelsLockIconSize = readReal(textAt(ui, "levels/lock_icon_size"));
    levelsBorderSize = readReal(textAt(ui, "levels/border_size"));

    creditsFontSize = readReal(textAt(ui, "credits/font_size"));
    slotsTokenNumber = readReal(textAt(ui, "slots/token_number"));
    slotsTokenNumberYOffset = readReal(textAt(ui, "slots/token_number_y_offset"));
    slotsSpinsLabel = readReal(textAt(ui, "slots/spins_label"));
    slotsSpinsLabelYOffset = readReal(textAt(ui, "slots/spins_label_y_offset"));
    slotsSpinsNumber = readReal(textAt(ui, "slots/spins_number"));
    slotsInfoText = readReal(textAt(ui, "slots/info_text"));
    bg_grad_top = readReal(textAt(ui, "background_gradient/top"));
    bg_grad_mid_top = readReal(textAt(ui, "background_gradient/mid_top"));
    bg_grad_mid = readReal(textAt(ui, "background_gradient/middle"));
    bg_grad_mid_bottom = readReal(textAt(ui, "background_gradient/mid_bottom"));
    bg_grad_bottom = readReal(textAt(ui, "background_gradient/bottom"));

    cxp_On = readFlag(includeOf(ui, "cross_promotion"));
    cxp_SplashOn = readFlag(textAt(ui, "cross_promotion/show_splash"));
    cxp_MenuButtonOn = readFlag(textAt(ui, "cross_promotion/show_menu_button"));
    cxp_BgColor = readUint(textAt(ui, "cross_promotion/bg_color"));
    cxp_ID = textAt(ui, "cross_promotion/id");
    cxp_Url = textAt(ui, "cross_promotion/url");
}

void Config::readStoryAndOverlay(const pugi::xml_node& ui) {
    storyFunFactMode = readFlag(textAt(ui, "story/fun_fact_mode"));
    storyButtonTextSize = readReal(textAt(ui, "story/button_text_size"));
    storyCornerSize = readReal(textAt(ui, "story/corner_size"));
    storyModalTransparency = readReal(textAt(ui, "story/modal_transparency"));
    storyTextSize = readReal(textAt(ui, "story/text_size"));
    storyTextLeading = readReal(textAt(ui, "story/text_leading"));
    storyBorderSize = readInt(textAt(ui, "story/border_size"));
    storyBorderColor = readUint(textAt(ui, "story/border_color"));
    storyShadowOffset = readInt(textAt(ui, "story/shadow_offset"));
    storyShadowAlpha = readReal(textAt(ui, "story/shadow_alpha"));

    overlayScreenTitle = readReal(textAt(ui, "overlay/screen_title"));
    overlayHeadingText = readReal(textAt(ui, "overlay/heading_text"));
    overlayParagraphTextSmall = readReal(textAt(ui, "overlay/paragraph_text_small"));
    overlayParagraphTextMedium = readReal(textAt(ui, "overlay/paragraph_text_medium"));
    overlayMedTextLeading = readReal(textAt(ui, "overlay/paragraph_text_medium_leading"));
    overlayParagraphTextBig = readReal(textAt(ui, "overlay/paragraph_text_big"));
    overlayButtonLabel = readReal(textAt(ui, "overlay/button_label"));
    overlayModalTransparency = readReal(textAt(ui, "overlay/modal_alpha"));
    overlayBtnCornerRadius = readReal(textAt(ui, "overlay/btn_bg_corner_radius"));
    overlayModalColor = readReal(textAt(ui, "overlay/modal_color"));
}

void Config::readMiniGames(const pugi::xml_node& root) {
    auto mini = root.child("mini_games");
    includeMiniGames = readFlag(mini.attribute("include").as_string());
    includeMatch3 = readFlag(mini.child("match3").attribute("include").as_string());
    includeMemory = readFlag(mini.child("pairs").attribute("include").as_string());
    minigames_xml.clear();
    for (auto child : mini.children())
        if (child.type() == pugi::node_element)
            minigames_xml.emplace_back(child.name());
}

}  // namespace hidden_objects
