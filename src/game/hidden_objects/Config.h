#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/hidden_objects/ui/colors/ColorScheme.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/text/StyleTable.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gpu/display/NineSliceImage.h"
#include "platform/gpu/geom/Rectangle.h"
#include "platform/gpu/particles/EmitterDescription.h"
#include "platform/gpu/texture/Texture.h"

namespace hidden_objects {

/// The game's configuration, read from ui/config.xml into public fields. One instance per
/// run; every screen, overlay and widget reads its settings from it.
class Config : public platform::events::EventDispatcher {
public:
    static inline Config* inst = nullptr;
    static constexpr const char* RESOLUTION_ALL = "all";
    static constexpr const char* RESOLUTION_SD = "sd";
    static constexpr const char* RESOLUTION_HD = "hd";
    static constexpr double DAY_MILISECONDS = 86400000;
    /// The asset name of the configuration file and its path in the application folder.
    static constexpr const char* ASSET_NAME = "config";
    static constexpr const char* FILE_PATH = "ui/config.xml";

    // Resources built into the game, as files of the application folder.
    static constexpr const char* TitleFontFont = "fonts/LobsterTwo-Italic.otf";
    static constexpr const char* SmallTextFont = "fonts/Lato-BoldItalic.ttf";
    static constexpr const char* ParticlesConfig = "ui/particles/particle2.pex";
    static constexpr const char* ParticlesIntro = "ui/particles/intro.pex";
    static constexpr const char* HintParticlesConfig = "ui/particles/hint.pex";
    static constexpr const char* ImplosionParticlesConfig = "ui/particles/implosion.pex";
    static constexpr const char* MenuParticleConfig = "ui/particles/menu_particle.pex";
    static constexpr const char* ParticleGFX = "ui/particle.png";
    static constexpr const char* StarParticleGFX = "ui/starParticle.png";

    // Menu-button types, the keys of buttonsConfig.
    static constexpr const char* BTN_TYPE_PRIMARY = "primary";
    static constexpr const char* BTN_TYPE_SECONDARY = "secondary";
    static constexpr const char* BTN_TYPE_REGULAR = "regular";
    static constexpr const char* BTN_TYPE_GLF = "glf";
    static constexpr const char* BTN_TYPE_CXP = "cross_promotion";
    static constexpr const char* BTN_TYPE_DIFFICULTY = "difficulty";
    static constexpr const char* BTN_TYPE_MINIGAMES = "minigames";
    /// Per button type: x the label size, y the label's vertical offset, then the size.
    static inline std::map<std::string, platform::gpu::Rectangle> buttonsConfig;

    /// The one instance, made on the first call.
    static Config& getInstance();
    /// Drops the instance (tests and a restarted run).
    static void resetInstance();

    /// Reads the configuration document. A missing or malformed file falls back to the
    /// shipped settings with one log line, so the game still starts.
    void readConfigText(const std::string* xmlText);
    /// Reads the configuration as the asset loader parsed it from `file` (nothing when it could
    /// not). A document whose root is not <config>, or none, falls back like readConfigText,
    /// its log line saying whether the file is missing or malformed.
    void readConfigDocument(const pugi::xml_document* doc, const std::filesystem::path& file);
    /// Reads the settings of a parsed configuration root ("config").
    void readConfig(const pugi::xml_node& configRoot);
    /// Kept for the start-up order; draws nothing.
    void createBGGradient() {}

    std::unique_ptr<ui::colors::ColorScheme> colorScheme;

    // Built-in resources; fonts and the paper bitmap from the start, the rest from readConfig.
    std::string GameBGTex = "ui/gameBgTexture.png";
    std::string TokenGFX = "ui/token.png";
    std::string normalFontName;
    std::string smallFontName;
    std::shared_ptr<platform::classic::text::StyleTable> styles;
    platform::gpu::particles::EmitterDescription psConfig;
    platform::gpu::particles::EmitterDescription psIntro;
    platform::gpu::particles::EmitterDescription psHintConfig;
    platform::gpu::particles::EmitterDescription psImplosion;
    platform::gpu::particles::EmitterDescription menuParticle;
    std::shared_ptr<platform::gpu::Texture> psTexture;
    std::shared_ptr<platform::gpu::Texture> psStarTexture;
    std::shared_ptr<platform::classic::Canvas> gameBGTex_bmp;

    /// Each call gives a new nine-slice image of its skin; null when the skin is missing.
    std::shared_ptr<platform::gpu::NineSliceImage> mainMenuBtn_img() const;
    std::shared_ptr<platform::gpu::NineSliceImage> mainMenuBtnBig_img() const;
    std::shared_ptr<platform::gpu::NineSliceImage> menuBtn_img() const;
    std::shared_ptr<platform::gpu::NineSliceImage> menuBtnDown_img() const;

    // Settings that never come from the file.
    bool levelsMapMode = true;
    int32_t animSpeed = 28;
    int32_t animStagger = 9;
    int32_t cost2UnlockAvatar = 5;

    // mini_games
    bool includeMiniGames = false;
    bool includeMatch3 = false;
    bool includeMemory = false;
    /// The element children of "mini_games", in document order (their names are the ids).
    std::vector<std::string> minigames_xml;

    // ui_config / settings
    std::string resolution;
    bool lock_difficulty = false;
    bool lock_levels = false;
    bool lock_playModes = false;
    bool lock_hints = false;
    bool includeArtGallery = false;
    bool lock_artGallery = false;
    int32_t num_free_hints = 0;
    int32_t num_free_levels = 0;
    int32_t levelCostBaseValue = 0;
    int32_t levelCostIncrement = 0;
    int32_t mapLevelCostBaseValue = 0;
    int32_t mapLevelCostIncrement = 0;
    int32_t maxCostPerLevelFree = 0;
    int32_t maxCostPerLevelMap = 0;
    bool surveysAwardsEnabled = false;
    int32_t surveyAwardCost = 0;
    int32_t videoAwardCost = 0;
    bool enableAutoShow3D = false;

    // ui_config / settings / ads
    bool ad_showMenuFirstRun = false;
    bool ad_showMenuAfterFirstRun = false;
    int32_t ad_showAfterEachXLevels = 0;
    int32_t ad_showAfterEachXMatch3 = 0;
    int32_t ad_showAfterEachXPairs = 0;
    bool ad_useAdVideoButtons = false;

    // mainMenu, difficulty, gamePlayMode, levels
    double main_menu_hue_shift = 0;
    double difficultyLabelSize = 0;
    double difficultyMainTextOffset = 0;
    double difficultyDescriptionLeading = 0;
    double playModeLabelSize = 0;
    double playModeLabelLeading = 0;
    double playModeLabelYOffset = 0;
    double playModeLockIconSize = 0;
    double playModeLockedIconsAlpha = 0;
    double playModeLockIconAlpha = 0;
    double playModeLockIconMargin = 0;
    double levelsLockIconAlpha = 0;
    double levelsLockIconSize = 0;
    double levelsBorderSize = 0;

    // story
    bool storyFunFactMode = false;
    double storyButtonTextSize = 0;
    double storyCornerSize = 0;
    double storyModalTransparency = 0;
    double storyTextSize = 0;
    double storyTextLeading = 0;
    int32_t storyBorderSize = 0;
    uint32_t storyBorderColor = 0;
    int32_t storyShadowOffset = 0;
    double storyShadowAlpha = 0;

    // overlay
    double overlayScreenTitle = 0;
    double overlayHeadingText = 0;
    double overlayParagraphTextSmall = 0;
    double overlayParagraphTextMedium = 0;
    double overlayMedTextLeading = 0;
    double overlayParagraphTextBig = 0;
    double overlayButtonLabel = 0;
    double overlayModalTransparency = 0;
    double overlayBtnCornerRadius = 0;
    double overlayModalColor = 0;

    // credits, slots, background_gradient
    double creditsFontSize = 0;
    double slotsTokenNumber = 0;
    double slotsTokenNumberYOffset = 0;
    double slotsSpinsLabel = 0;
    double slotsSpinsLabelYOffset = 0;
    double slotsSpinsNumber = 0;
    double slotsInfoText = 0;
    double bg_grad_top = 0;
    double bg_grad_mid_top = 0;
    double bg_grad_mid = 0;
    double bg_grad_mid_bottom = 0;
    double bg_grad_bottom = 0;

    // cross_promotion
    bool cxp_On = false;
    bool cxp_SplashOn = false;
    bool cxp_MenuButtonOn = false;
    uint32_t cxp_BgColor = 0;
    std::string cxp_ID;
    std::string cxp_Url;

    // screens
    bool includeAboutGame = false;
    std::string aboutGameTitle;
    std::string aboutGameURL;
    bool includeLink = false;
    std::string linkTitle;
    std::string linkURL;
    bool includeCredits = false;
    std::string creditsTitle;
    std::string creditsContent;
    std::string facebookURL;
    /// The maker's games site behind the main menu's "plumcrest" link, and the campaign tag
    /// its visits are counted under.
    std::string gamesSiteURL;
    std::string gamesSiteCampaign;

    ~Config() override;

private:
    friend struct ConfigResources;

    /// A skin texture with the stretchable centre of its nine-slice grid.
    struct ButtonSkin {
        std::shared_ptr<platform::gpu::Texture> texture;
        platform::gpu::Rectangle grid;
    };

    Config();

    ButtonSkin mainMenuBtnSkin_;
    ButtonSkin mainMenuBtnBigSkin_;
    ButtonSkin menuBtnSkin_;
    ButtonSkin menuBtnDownSkin_;

    void readScreens(const pugi::xml_node& root);
    void readUiConfig(const pugi::xml_node& root);
    void readSettings(const pugi::xml_node& settings);
    void readAds(const pugi::xml_node& ads);
    void readLayoutSections(const pugi::xml_node& uiConfig);
    void readStoryAndOverlay(const pugi::xml_node& uiConfig);
    void readMiniGames(const pugi::xml_node& root);
};

}  // namespace hidden_objects
