/*
 * Builds a window with a log text on top and a status line and button row below, and appends the
 * host's messages to the log. The log area is made before the window is tried, so logging works
 * with or without one. The buttons are made only once a window is open.
 */
#include "host/qmgamewrapper/console/TestHarness.h"

namespace qmgamewrapper::console {

using platform::classic::Group;
using platform::classic::TextBox;
using platform::classic::text::TextStyle;

namespace {

TextStyle arial(double size, uint32_t colour, bool bold) {
    TextStyle style;
    style.font = "Arial";
    style.size = size;
    style.color = colour;
    style.bold = bold;
    return style;
}

}  // namespace

const TextStyle TestHarness::INFO_FORMAT = arial(16, 0x000000, true);
const TextStyle TestHarness::ERROR_FORMAT = arial(16, 0xFF0000, true);

void TestHarness::createConsole(const std::vector<std::shared_ptr<commands::ICommand>>& commands) {
    makeLogArea();
    window_ = platform::classic::StageWindow::open("Test Console", WINDOW_WIDTH, WINDOW_HEIGHT);
    // Without a window the button area and its layout are not built, so buttonArea() gives null on
    // a first call that ends here.
    if (!window_)
        return;
    makeButtonArea(commands);
    // The log's top margin plus its height: the buttons start right below it at 580, which
    // replaces the 600 set by makeButtonArea.
    buttonArea_->setY(10 + 570);
    window_->stage()->addChild(buttonArea_);
    window_->stage()->addChild(logArea_);
}

void TestHarness::makeLogArea() {
    logArea_ = std::make_shared<TextBox>();
    logArea_->setName("consoleLog");
    logArea_->setDefaultStyle(arial(10, 0x000000, false));
    logArea_->setMultiline(true);
    logArea_->setWordWrap(true);
    logArea_->setBorder(true);
    logArea_->setSize(570, 570);
    logArea_->setPosition(10, 10);
    logArea_->setText(FIRST_LINE);
}

void TestHarness::makeButtonArea(const std::vector<std::shared_ptr<commands::ICommand>>& commands) {
    buttonArea_ = std::make_shared<Group>();
    buttonArea_->setName("consoleButtons");
    buttonArea_->setY(600);
    auto status = std::make_shared<TextBox>();
    status->setName("consoleStatus");
    status->setDefaultStyle(INFO_FORMAT);
    status->setText("Ready");
    // The height comes from the text, so the style and text must be set first; the gutter counts
    // once above and once below.
    status->setSize(1024, status->textHeight() + 2 * TextBox::GUTTER);
    buttonArea_->addChild(status);
    const double statusHeight = status->height();
    // The row gets what the status line leaves of 120: a status 24 high gives a rectangle at y 24
    // with height 96, and the padding of 4 puts the buttons at y 28.
    layout_ = std::make_unique<ButtonLayout>(
        platform::classic::Rect{0, statusHeight, 1024, 120 - statusHeight}, 4);
    for (const auto& command : commands)
        layout_->addButton(std::make_shared<SimpleButton>(command));
    layout_->attach(buttonArea_);
    layout_->layout();
}

void TestHarness::log(const std::string& message, int level) {
    if (!logArea_)
        return;
    if (level == 0)
        logArea_->appendText("\n" + message);
    else
        logArea_->appendText("\n" + message, ERROR_FORMAT);
}

}  // namespace qmgamewrapper::console
