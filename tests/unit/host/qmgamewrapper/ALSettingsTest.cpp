/*
 * Checks how an application descriptor's XML becomes static settings: a text element gives one
 * entry keyed by its lang attribute, beside the application id and the render mode. A load
 * replaces what the last one left, and a failed load leaves nothing. The tests share that static
 * state, so they load a descriptor of their own before reading settings. Sub-settings are a second
 * level, split out of one entry's value when asked for.
 */
#include "host/qmgamewrapper/ALSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

namespace qmgamewrapper {
namespace {

// The root declares a default namespace, so the plain tests also rely on loadXML turning xmlns
// into an ordinary attribute. The texts go in unescaped and must already be well-formed XML.
std::string descriptor(const std::string& texts) {
    return "<application xmlns=\"http://ns.example.com/application/33.1\">"
           "<id>moss.lantern</id><initialWindow><renderMode>gpu</renderMode></initialWindow>"
           "<description>" +
           texts + "</description></application>";
}

TEST(ALSettingsTest, ReadsIdRenderModeAndOneSettingPerTextElement) {
    ALSettings::loadXML(descriptor(R"(<text lang="wid">480</text><text lang="trv"></text>)"));
    EXPECT_EQ(ALSettings::applicationId, "moss.lantern");
    EXPECT_EQ(ALSettings::renderMode, "gpu");
    EXPECT_EQ(ALSettings::getSetting("wid"), "480");
    EXPECT_EQ(ALSettings::getSetting("trv"), "") << "present with an empty value";
    EXPECT_EQ(ALSettings::getSetting("WID"), std::nullopt) << "keys compare exactly";
    EXPECT_EQ(ALSettings::getSetting("hei"), std::nullopt);
}

TEST(ALSettingsTest, ALaterDuplicateKeyWins) {
    ALSettings::loadXML(descriptor(R"(<text lang="qua">low</text><text lang="qua">best</text>)"));
    EXPECT_EQ(ALSettings::getSetting("qua"), "best");
}

// The replacement covers values as well as markup: xmlns in whatever letter case becomes ns, and
// aaa: vanishes, so "me aaa:you" reads back as "me you". A setting therefore cannot carry either
// string through a load.
TEST(ALSettingsTest, NamespacesAndTheAaaPrefixAreStrippedFromTheWholeText) {
    ALSettings::loadXML(
        "<aaa:application xmlns:aaa=\"http://ns.example.com/application/33.1\">"
        "<aaa:id>x</aaa:id><aaa:description>"
        "<aaa:text aaa:lang=\"dev\">me aaa:you</aaa:text>"
        "<aaa:text aaa:lang=\"ovr\">XMLNS and XmLnS</aaa:text>"
        "</aaa:description></aaa:application>");
    EXPECT_EQ(ALSettings::applicationId, "x");
    EXPECT_EQ(ALSettings::getSetting("dev"), "me you");
    EXPECT_EQ(ALSettings::getSetting("ovr"), "ns and ns");
    EXPECT_EQ(ALSettings::stripXMLNamespaces("<a xmlns:aaa='u' aaa:b='1'/>"), "<a ns='u' b='1'/>");
}

TEST(ALSettingsTest, ANewDescriptorReplacesTheOldSettings) {
    ALSettings::loadXML(descriptor(R"(<text lang="wid">480</text>)"));
    ALSettings::loadXML(descriptor(R"(<text lang="hei">800</text>)"));
    EXPECT_EQ(ALSettings::getSetting("wid"), std::nullopt);
    EXPECT_EQ(ALSettings::getSetting("hei"), "800");
}

TEST(ALSettingsTest, ADescriptorThatIsNotXmlLeavesNoSettingsAndSaysSo) {
    // A good load comes first, so that the empty map below shows the failed load cleared the old
    // entry.
    ALSettings::loadXML(descriptor(R"(<text lang="wid">480</text>)"));
    platform::runtime::LogCapture log;
    ALSettings::loadXML("<application><description><text lang=");
    EXPECT_TRUE(ALSettings::settings().empty());
    EXPECT_TRUE(log.contains("ALSettings: the application descriptor is not XML"));
}

TEST(ALSettingsTest, ADescriptorWithoutAnApplicationIdSaysSo) {
    // Inside the loop this variable hides the descriptor() helper; the strings are whole
    // documents.
    for (const char* descriptor : {"<application><id></id></application>",
                                   "<application><id> </id></application>", "<application/>"}) {
        SCOPED_TRACE(descriptor);
        platform::runtime::LogCapture log;
        ALSettings::loadXML(descriptor);
        // True for an empty id and for one made of spaces, so it does not matter here whether the
        // id is trimmed.
        EXPECT_EQ(ALSettings::applicationId.find_first_not_of(' '), std::string::npos);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("the application descriptor gives no application id"));
    }
}

TEST(ALSettingsTest, SubSettingsAreNameValuePairs) {
    struct Case {
        std::string value, name;
        std::optional<std::string> expected;
    };
    // Pieces end at ';' and the name ends at the first ','. Nothing is trimmed, and a third field
    // is dropped: "a,b,c" gives b. The first piece with the name decides, even without a value, so
    // "a;a,2" gives nothing, while "a," gives an empty string.
    const std::vector<Case> cases = {
        {"appID,12;mode,2", "appID", "12"},
        {"appID,12;mode,2", "mode", "2"},
        {"appID,12;mode,2", "Mode", std::nullopt},
        {" appID,12", "appID", std::nullopt},
        {"123", "appID", std::nullopt},
        {"a,b,c", "a", "b"},
        {"a", "a", std::nullopt},
        {"a;a,2", "a", std::nullopt},
        {"x,1;a,", "a", ""},
    };
    for (const auto& c : cases) {
        ALSettings::loadXML(descriptor("<text lang=\"mbr\">" + c.value + "</text>"));
        EXPECT_EQ(ALSettings::getSubSetting("mbr", c.name), c.expected)
            << c.value << " / " << c.name;
    }
    EXPECT_EQ(ALSettings::getSubSetting("xpl", "appHandle"), std::nullopt) << "absent key";
}

TEST(ALSettingsTest, TheContentPackDescriptorCarriesTheDesktopBuildSettings) {
    fakes::TempFolder storage;
    // The folders must be set before loadDescriptor looks for the file. Storage is a fresh empty
    // folder, so no stored copy can stand in for the packaged descriptor.
    platform::runtime::Folders::configure(HO_TEST_APP_DIR, storage.path(), storage.path());
    ALSettings::loadDescriptor();
    EXPECT_EQ(ALSettings::applicationId, "moss.lantern");
    EXPECT_EQ(ALSettings::getSetting("wid"), "480");
    EXPECT_EQ(ALSettings::getSetting("ctx"), std::nullopt) << "the desktop context";
    EXPECT_EQ(ALSettings::getSetting("dsu"), std::nullopt) << "no device-store server";
}

}  // namespace
}  // namespace qmgamewrapper
