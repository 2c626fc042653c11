/*
 * Checks how Config turns XML text or an already parsed document into settings. Most tests pass
 * text through the fixture's read, which fills the single Config instance, and then look at its
 * fields, at Engine::isFreeGame or at the captured log. Bad values still give a reading plus one
 * log line, while a missing or malformed document makes Config fall back to the shipped settings.
 * The instance outlives a read, so the fixture resets it after each test, and the fallback tests
 * also reset it inside their loops.
 */
#include "game/hidden_objects/Config.h"

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"

#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/ShippedConfig.h"
#include "platform/runtime/Log.h"

using hidden_objects::Config;
using hidden_objects::Engine;

namespace {
struct ConfigFixture : ::testing::Test {
    void TearDown() override { Config::resetInstance(); }

    // Reads into the one shared instance without resetting it, so a second call in the same test
    // reuses the same object. The returned reference is only good until resetInstance.
    Config& read(const std::string& xml) {
        auto& config = Config::getInstance();
        config.readConfigText(&xml);
        return config;
    }

    // Wraps the elements in the path the settings are read from, /config/ui_config/settings, which
    // also appears in log lines.
    static std::string withSettings(const std::string& settings) {
        return "<config><ui_config><settings>" + settings + "</settings></ui_config></config>";
    }
};
}  // namespace

TEST_F(ConfigFixture, ShippedValues) {
    auto& c = read(hidden_objects::kShippedConfigXml);
    EXPECT_EQ(Config::inst, &c);
    EXPECT_EQ(c.resolution, "hd");
    // A static of Engine rather than a field of Config: reading the document sets it as a side
    // effect.
    EXPECT_TRUE(Engine::isFreeGame);
    EXPECT_TRUE(c.lock_levels);
    EXPECT_FALSE(c.lock_difficulty);
    EXPECT_EQ(c.num_free_hints, 5);
    EXPECT_EQ(c.maxCostPerLevelMap, 50);
    EXPECT_EQ(c.ad_showAfterEachXLevels, 1);
    EXPECT_TRUE(c.ad_useAdVideoButtons);
    EXPECT_DOUBLE_EQ(c.playModeLabelLeading, -12.15);
    EXPECT_EQ(c.storyBorderColor, 4880008u);
    EXPECT_DOUBLE_EQ(c.overlayMedTextLeading, 17.76);
    EXPECT_FALSE(c.cxp_On);
    // The list keeps the element names; the name pairs is the one that drives includeMemory.
    EXPECT_EQ(c.minigames_xml, (std::vector<std::string>{"match3", "pairs"}));
    EXPECT_TRUE(c.includeMatch3 && c.includeMemory);
    EXPECT_EQ(c.animSpeed, 28);
    EXPECT_EQ(c.animStagger, 9);
    EXPECT_NE(c.colorScheme, nullptr);
}

TEST_F(ConfigFixture, ParsingRulesPerField) {
    auto& c =
        read(withSettings("<lock_levels>True</lock_levels><lock_hints>1</lock_hints>"
                          "<max_cost_per_level_free>40 coins</max_cost_per_level_free>"
                          "<level_cost_base_value>40 coins</level_cost_base_value>"
                          "<level_cost_increment>10.9</level_cost_increment>"
                          "<lock_mode>coins</lock_mode>"));
    EXPECT_FALSE(c.lock_levels);
    EXPECT_FALSE(c.lock_hints);
    // The same text, 40 coins, gives 40 here and 0 in the next check: this field takes a leading
    // number, while levelCostBaseValue needs the whole text to be a number.
    EXPECT_EQ(c.maxCostPerLevelFree, 40);
    EXPECT_EQ(c.levelCostBaseValue, 0);
    // Fractions are cut off, not rounded: 10.9 gives 10.
    EXPECT_EQ(c.levelCostIncrement, 10);
    EXPECT_FALSE(Engine::isFreeGame);
    // Absent elements read as the empty value of their rule, never a default of their own.
    EXPECT_EQ(c.videoAwardCost, 0);
    EXPECT_EQ(c.storyButtonTextSize, 0);
    EXPECT_EQ(c.resolution, "");
}

// Values the game cannot read as they stand keep their reading, and each is said once.
TEST_F(ConfigFixture, BadValuesAreSaidOnceEachAndReadAsBefore) {
    struct Case {
        std::string settings;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"<num_free_hints>many</num_free_hints>",
         "/config/ui_config/settings/num_free_hints \"many\" is not a number; it reads as 0"},
        {"<num_free_hints>NaN</num_free_hints>", "\"NaN\" is not a number"},
        {"<num_free_hints>1e300</num_free_hints>", "\"1e300\" is out of range"},
        {"<num_free_levels>-5</num_free_levels>", "num_free_levels \"-5\" is negative"},
        {"<level_cost_increment>0x10</level_cost_increment>",
         "\"0x10\" is hexadecimal; it reads as 16"},
        {"<lock_levels>True</lock_levels>",
         "lock_levels \"True\" is neither true nor false; it reads as false"},
        {"<resolution>&hd;</resolution>", "the entity &hd; is not defined; it stays as text"},
        {"<video_awards_win_amount>coins</video_awards_win_amount>",
         "video_awards_win_amount \"coins\" has no leading number; it reads as 0"},
        {"<max_cost_per_level_map>-50 coins</max_cost_per_level_map>",
         "\"-50 coins\" is negative; it reads as -50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // A fresh capture per case keeps the count at the lines of this read alone.
        platform::runtime::LogCapture log;
        read(withSettings(c.settings));
        // Exactly one line also means that the many settings absent from this small document are
        // not reported.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.line));
    }
    // Hexadecimal is reported but still honoured: 0x10 gives 16, not 0.
    EXPECT_EQ(
        read(withSettings("<level_cost_increment>0x10</level_cost_increment>")).levelCostIncrement,
        16);
}

TEST_F(ConfigFixture, TheShippedFileIsReadWithoutALogLine) {
    platform::runtime::LogCapture log;
    read(hidden_objects::kShippedConfigXml);
    // Comparing with an empty list instead of checking a count makes a failure print the
    // unexpected lines.
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST_F(ConfigFixture, GatedScreenTextsAndMiniGameOrder) {
    auto& c = read(R"(<config>
      <screens>
        <credits include="false"><title>T</title><content>ignored</content></credits>
        <about_game include="true"><title>A</title><url>https://example.com/about</url></about_game>
        <facebook_icon><url>https://example.com/fb</url></facebook_icon>
      </screens>
      <mini_games include="true"><pairs include="true"/><other/><match3 include="false"/></mini_games>
    </config>)");
    // With include="false" the section's texts are dropped even though they are present.
    EXPECT_EQ(c.creditsContent, "");
    EXPECT_EQ(c.aboutGameURL, "https://example.com/about");
    // This element has no include attribute, and its address is still read.
    EXPECT_EQ(c.facebookURL, "https://example.com/fb");
    // The list follows document order and keeps unknown names as well as games with
    // include="false"; only the include flags tell which are on.
    EXPECT_EQ(c.minigames_xml, (std::vector<std::string>{"pairs", "other", "match3"}));
    EXPECT_TRUE(c.includeMemory);
    EXPECT_FALSE(c.includeMatch3);
}

TEST_F(ConfigFixture, MissingOrMalformedFileFallsBackToShippedSettingsWithOneLogLine) {
    const std::string truncated = "<config><ui_config>";
    const std::string wrongRoot = "<other/>";
    // The three inputs are no text at all, XML cut off before its closing tags, and well-formed
    // XML with the wrong root. The cast gives the braced list a single element type, which a bare
    // nullptr would prevent.
    for (const std::string* text :
         {static_cast<const std::string*>(nullptr), &truncated, &wrongRoot}) {
        platform::runtime::LogCapture log;
        auto& c = Config::getInstance();
        c.readConfigText(text);
        EXPECT_EQ(log.lines().size(), 1u);
        // These values prove the fallback: a document that was merely empty would give 0 and an
        // empty resolution.
        EXPECT_EQ(c.num_free_hints, 5);
        EXPECT_EQ(c.resolution, "hd");
        // Without this reset, shipped values left from the previous input could hide a fallback
        // that did not happen.
        Config::resetInstance();
    }
}

TEST_F(ConfigFixture, TheLoadedDocumentNeedsAConfigRootAndTheLogSaysWhatWasWrong) {
    fakes::TempFolder folder;
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* logged;
    };
    const Case cases[] = {
        {"another root", "<settings><ui_config/></settings>",
         "malformed: the root element is <settings>, not <config>"},
        {"truncated", "<config><ui_config>", "malformed: "},
        {"no file", std::nullopt, "(missing)"},
    };
    for (const auto& c : cases) {
        auto file = folder / "config.xml";
        // Clears the file of the previous case, so the last one really finds nothing on disk;
        // remove does not throw when the file is absent.
        std::filesystem::remove(file);
        pugi::xml_document doc;
        // Stays false both when there is no text and when pugixml reports a parse error, so the
        // truncated case hands over a null document.
        bool loaded = c.file && doc.load_string(c.file->c_str());
        // The file has to be on disk before the read: for a null document, its presence separates
        // "malformed" from "(missing)". The temporary stream is closed at the end of the
        // statement, so the text is fully written.
        if (c.file)
            std::ofstream(file) << *c.file;
        platform::runtime::LogCapture log;
        auto& config = Config::getInstance();
        config.readConfigDocument(loaded ? &doc : nullptr, file);
        EXPECT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
        EXPECT_EQ(config.num_free_hints, 5) << c.what;
        Config::resetInstance();
    }
}
