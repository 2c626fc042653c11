/*
 * Checks the game variables: how a setting string fills the static map, and how replaceText puts
 * the values into {name} placeholders. Inserted values are scanned again, so a variable may refer
 * to another; a limit on rounds and a limit on text size make that end. The map outlives a test,
 * so the fixture empties it before and after.
 */
#include "host/qmgamewrapper/GameConfig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/extensions/ToolLog.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {
namespace {

class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { GameConfig::variables.clear(); }
    void TearDown() override {
        GameConfig::variables.clear();
        platform::ext::ExtensionRegistry::clear();
    }
};

TEST_F(GameConfigTest, VarSplitsAtBarsElseAtSemicolons) {
    struct Case {
        std::string setting;
        std::map<std::string, std::string> expected;
    };
    // One bar anywhere makes bars the separator, and semicolons are then plain text: "a,1|b,2;3"
    // gives b the value "2;3". A piece without a comma unsets its name, so "a,1;a" ends empty. A
    // third field is dropped.
    const std::vector<Case> cases = {
        {"a,1|b,2;3", {{"a", "1"}, {"b", "2;3"}}},
        {"a,1;b,2", {{"a", "1"}, {"b", "2"}}},
        {"a", {}},
        {"a,1;a", {}},
        {"a,1;a,2", {{"a", "2"}}},
        {"a,1,x|b,", {{"a", "1"}, {"b", ""}}},
    };
    for (const auto& c : cases) {
        GameConfig::variables.clear();
        GameConfig::addVariables(c.setting);
        EXPECT_EQ(GameConfig::variables, c.expected) << c.setting;
    }
}

TEST_F(GameConfigTest, FillingVariablesWritesTheDebugLines) {
    fakes::extensions::ToolLog native;
    // Debug lines need a live host with an output switched on; "logcat" sends them to the native
    // log that ToolLog records.
    QMGameWrapper host;
    host.setDebugOutput("logcat");
    GameConfig::addVariables("showQuitButtons,false|wallpaperUrl,https://x.example/w");
    EXPECT_EQ(native.lines(), (std::vector<std::string>{
                                  "QMGameWrapper: Found var values",
                                  "QMGameWrapper: Adding variable:showQuitButtons with value:false",
                                  "QMGameWrapper: Adding variable:wallpaperUrl with "
                                  "value:https://x.example/w",
                              }));
}

TEST_F(GameConfigTest, ReplaceTextFillsPlaceholdersInTurn) {
    GameConfig::setVariable("a", "1");
    struct Case {
        std::string text, expected;
    };
    // A placeholder runs from an opening brace to the next closing one. In "{a{b}c}" the name is
    // therefore "a{b", which is unset and becomes null, and "c}" stays. Braces without a partner
    // are left alone.
    const std::vector<Case> cases = {
        {"{a} and {b}", "1 and null"},
        {"}{a}", "}1"},
        {"a}b", "a}b"},
        {"{a", "{a"},
        {"{a{b}c}", "nullc}"},
        {"{}", "null"},
        {"no braces", "no braces"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameConfig::replaceText(c.text), c.expected) << c.text;
}

TEST_F(GameConfigTest, InsertedValuesAreScannedToo) {
    GameConfig::setVariable("a", "{b}");
    GameConfig::setVariable("b", "2");
    EXPECT_EQ(GameConfig::replaceText("{a}"), "2");
}

TEST_F(GameConfigTest, ASelfReferringVariableStopsAtTheBound) {
    GameConfig::setVariable("loop", "{loop}");
    EXPECT_EQ(GameConfig::replaceText("x{loop}"), "x{loop}");

    // Each round adds one plus sign and puts the placeholder back, so the length of the result
    // counts the rounds exactly.
    GameConfig::setVariable("grow", "+{grow}");
    std::string grown = GameConfig::replaceText("{grow}");
    EXPECT_EQ(grown, std::string(GameConfig::MAX_REPLACEMENTS, '+') + "{grow}");

    // The text flips between {q} and {p} on each round, so getting {p} back holds only while
    // MAX_REPLACEMENTS is even.
    GameConfig::setVariable("p", "{q}");
    GameConfig::setVariable("q", "{p}");
    EXPECT_EQ(GameConfig::replaceText("{p}"), "{p}") << "an even number of rounds";
}

// Settings come from the build, values from the server's store: neither may make a text of
// any size, nor a variable without a name go unsaid.
TEST_F(GameConfigTest, BadVariablesAreSaid) {
    struct Case {
        const char* what;
        std::string setting;
        std::string text;
        size_t longest;
        const char* line;
    };
    // Each level repeats the one below eight times: v0 has 1000 bytes, v1 8000, v2 64000 and v3
    // 512000. The size limit is thus passed long before v5 is filled, and with few enough rounds
    // that the other limit would not help.
    std::string nested = "v0," + std::string(1000, 'x');
    for (int i = 1; i < 6; ++i) {
        nested += "|v" + std::to_string(i) + ",";
        for (int copy = 0; copy < 8; ++copy)
            nested += "{v" + std::to_string(i - 1) + "}";
    }
    // The 6 is the length of "a{big}", so the huge value must not get in at all. In the last two
    // cases a still fills to 1: a nameless piece does not spoil the others.
    const std::vector<Case> cases = {
        {"nested values", nested, "{v5}", GameConfig::MAX_TEXT_BYTES,
         "would make a text of more than 65536 bytes"},
        {"one huge value", "big," + std::string(70000, 'b'), "a{big}", 6,
         "filling {big} would make a text of more than 65536 bytes"},
        {"an empty name", ",value|a,1", "{a}", 1, "setting var names a variable without a name"},
        {"an empty piece", "a,1|", "{a}", 1, "setting var names a variable without a name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameConfig::variables.clear();
        // Capturing starts before the setting is read, because a missing name is reported then and
        // not when text is filled.
        platform::runtime::LogCapture log;
        GameConfig::addVariables(c.setting);
        EXPECT_LE(GameConfig::replaceText(c.text).size(), c.longest);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.line));
    }
    // Reads the variables left by the last case, so the empty piece has to stay at the end of the
    // table.
    EXPECT_EQ(GameConfig::getVariable(""), std::nullopt) << "the empty piece's fallback";
}

}  // namespace
}  // namespace qmgamewrapper
