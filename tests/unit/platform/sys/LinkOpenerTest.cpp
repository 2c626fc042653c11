/*
 * Checks which links the opener accepts, by scheme and by content. Accepted links are collected in
 * a list shared by all tests, so a test that reads the list clears it first; refused links leave
 * only a log line.
 */
#include "platform/sys/LinkOpener.h"

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"

using platform::runtime::LogCapture;
using platform::sys::LinkOpener;

TEST(LinkOpener, OpensWebMailAndStoreLinks) {
    LinkOpener::clearOpened();
    const std::vector<std::string> links{
        "http://example.com/a?b=c",
        "https://example.com/",
        "mailto:someone@example.com",
        "market://details?id=com.example.game&referrer=utm_source%3Dx",
        "samsungapps://ProductDetail/com.example.game",
        "meepstore://details?id=com.example.game",
        "itms-apps://itunes.apple.com/app/id1",
        "amzn://apps/android?p=com.example.game",
        "appworld://content/1",
        "HTTPS://EXAMPLE.COM/",
    };
    for (const auto& link : links)
        EXPECT_TRUE(LinkOpener::open(link)) << link;
    EXPECT_EQ(LinkOpener::opened(), links);
}

TEST(LinkOpener, RefusesEveryOtherLinkWithALogLine) {
    LinkOpener::clearOpened();
    // An allowed scheme is not enough: the http link with a line break and the https link with a
    // control character are refused too.
    for (const char* link :
         {"", "javascript:alert(document.cookie)", "JavaScript:alert(1)", "file:///etc/passwd",
          "data:text/html,<script>alert(1)</script>", "vbscript:x", "intent://x#Intent;end",
          "example.com/no-scheme", "://no-scheme", "-x:y", "http://a/\nInjected: line",
          "https://a/\x01", "nookdetails://abc"}) {
        // A new capture for each link, so an earlier refusal cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(LinkOpener::open(link)) << link;
        EXPECT_TRUE(log.contains("LinkOpener: refused a link")) << link;
    }
    EXPECT_TRUE(LinkOpener::opened().empty());
}

TEST(LinkOpener, TheRefusalLineDoesNotCarryTheLink) {
    LogCapture log;
    LinkOpener::open("javascript:steal('secret-token')");
    // Stops the test here if there is no line, since the next check indexes the first one.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find("secret-token"), std::string::npos);
}
