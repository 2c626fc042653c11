/*
 * Parses application XML held in strings and files, then checks the values read and the two ways
 * failure shows. Parsing bad text gives an empty result and an error message, while loading a bad
 * or absent file still gives a descriptor, with its defaults, and logs the reason.
 */
#include "platform/runtime/ApplicationDescriptor.h"

#include <fstream>

#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/runtime/Log.h"

using platform::runtime::ApplicationDescriptor;

TEST(ApplicationDescriptor, ReadsIdWindowAndBuildSettings) {
    auto d = ApplicationDescriptor::parse(R"(<?xml version="1.0"?>
<application xmlns="http://example.com/app/1.0">
  <id>moss.lantern</id>
  <initialWindow><renderMode>gpu</renderMode><depthAndStencil>true</depthAndStencil></initialWindow>
  <description>
    <text lang="ctx">7</text>
    <text lang="var">a,1;b,2</text>
    <text lang="ctx">ignored duplicate</text>
    <text>no key</text>
  </description>
</application>)");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->id, "moss.lantern");
    EXPECT_EQ(d->windowSetting("depthAndStencil"), "true");
    EXPECT_EQ(d->windowSetting("renderMode"), "gpu");
    EXPECT_EQ(d->buildSetting("ctx"), "7");
    EXPECT_EQ(d->buildSetting("var"), "a,1;b,2");
    EXPECT_FALSE(d->buildSetting("dbg"));
    // Four text elements make two settings: the second ctx loses to the first, and the one without
    // a lang has no key to be stored under.
    EXPECT_EQ(d->buildSettings.size(), 2u);
}

TEST(ApplicationDescriptor, MalformedOrMissingGivesDefaultsAndALogLine) {
    std::string error;
    EXPECT_FALSE(ApplicationDescriptor::parse("<application><id>x</application>", &error));
    EXPECT_FALSE(error.empty());
    // Well-formed XML, refused for its root element.
    EXPECT_FALSE(ApplicationDescriptor::parse("<other/>"));

    fakes::TempFolder dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it.
    std::ofstream(dir / "application.xml") << "<application><id>";
    platform::runtime::LogCapture log;
    auto d = ApplicationDescriptor::load(dir / "application.xml");
    EXPECT_TRUE(d.id.empty());
    EXPECT_TRUE(log.contains("unreadable"));
    auto missing = ApplicationDescriptor::load(dir / "none.xml");
    EXPECT_TRUE(log.contains("missing"));
}
