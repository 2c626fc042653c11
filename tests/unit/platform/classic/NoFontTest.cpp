/*
 * Points the application folder at an empty temporary folder, then checks that text boxes measure
 * zero and draw nothing. Folders are configured for the whole process, so the test relies on no
 * font having been loaded before it.
 */
#include <gtest/gtest.h>

#include "fakes/TempFolder.h"
#include "platform/classic/Canvas.h"
#include "platform/classic/TextBox.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

using namespace platform::classic;

// An application folder without fonts: the process has no font at all.
TEST(NoFont, TextIsLeftOutWithOneLogLine) {
    fakes::TempFolder app;
    platform::runtime::Folders::configure(app.path(), app / "storage", app / "docs");
    // One capture spans all three boxes, so the count at the end shows that the message is not
    // repeated for each.
    platform::runtime::LogCapture log;
    for (const char* text : {"Hello there, a few words\nand a second line", "x", ""}) {
        TextBox box;
        text::TextStyle style;
        style.size = 30;
        box.setDefaultStyle(style);
        box.setWordWrap(true);
        box.setMultiline(true);
        box.setSize(400, 60);
        box.setText(text);
        EXPECT_EQ(box.textWidth(), 0) << text;
        EXPECT_EQ(box.textHeight(), 0) << text;
        Canvas canvas(400, 60, true, 0);
        canvas.draw(box);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 400; ++x)
                ASSERT_EQ(canvas.pixels().getPixel32(x, y), 0u) << text;
    }
    int lines = 0;
    for (const auto& line : log.lines())
        lines += line.find("no usable font") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
