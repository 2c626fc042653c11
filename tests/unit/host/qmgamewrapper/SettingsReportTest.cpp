/*
 * Checks the one-line settings report, which prints plain values in quotes but says only "set" for
 * keys that hold credentials. A descriptor with both kinds is loaded first, since the report reads
 * the static settings.
 */
#include "host/qmgamewrapper/SettingsReport.h"

#include <gtest/gtest.h>

#include "host/qmgamewrapper/ALSettings.h"

namespace qmgamewrapper {
namespace {

TEST(SettingsReportTest, ShowsPlainValuesAndNamesSecretKeysWithoutTheirValues) {
    ALSettings::loadXML(
        "<application><id>moss.lantern</id><description>"
        "<text lang=\"wid\">480</text><text lang=\"dbg\">true</text>"
        "<text lang=\"cbi\">app-77</text><text lang=\"cbs\">SIGNATURE-123</text>"
        "<text lang=\"xpl\">appHandle,h1;appSecret,S3CRET</text>"
        "<text lang=\"flr\">FLURRYKEY</text></description></application>");
    std::string line = SettingsReport::describe();
    // Counts the text elements only; the application id is reported apart from them.
    EXPECT_NE(line.find("6 keys"), std::string::npos) << line;
    EXPECT_NE(line.find("wid=\"480\""), std::string::npos) << line;
    EXPECT_NE(line.find("dbg=\"true\""), std::string::npos) << line;
    EXPECT_NE(line.find("cbs set"), std::string::npos) << line;
    EXPECT_NE(line.find("xpl set"), std::string::npos) << line;
    // The search covers parts of values too: h1 sits inside the xpl pair list, so hiding just the
    // appSecret half would fail.
    for (const char* secret : {"SIGNATURE-123", "S3CRET", "FLURRYKEY", "app-77", "h1"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    EXPECT_NE(line.find("application id \"moss.lantern\""), std::string::npos) << line;
}

}  // namespace
}  // namespace qmgamewrapper
