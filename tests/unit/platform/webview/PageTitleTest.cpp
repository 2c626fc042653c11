/*
 * Checks pageTitle over a table of pages: tag case and attributes do not matter, runs of white
 * space become one space, and a missing or unclosed title gives an empty string.
 */
#include "platform/webview/PageTitle.h"

#include <gtest/gtest.h>

using platform::webview::pageTitle;

TEST(PageTitle, ReadsTheFirstTitleElement) {
    struct Case {
        std::string html, title;
    };
    for (const auto& c : std::vector<Case>{
             {"<html><head><title>More Games</title></head></html>", "More Games"},
             {"<TITLE lang=\"en\">\n  Two\t words </TITLE><title>second</title>", "Two words"},
             {"<titles>no</titles><title>yes</title>", "yes"},
             {"<title>never closed", ""},
             {"<title", ""},
             {"no title at all", ""},
             {"", ""},
         })
        EXPECT_EQ(pageTitle(c.html), c.title) << c.html;
}
