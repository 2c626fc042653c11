#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/commands/ICommand.h"
#include "host/qmgamewrapper/console/ButtonLayout.h"
#include "platform/classic/Group.h"
#include "platform/classic/StageWindow.h"
#include "platform/classic/TextBox.h"

namespace qmgamewrapper::console {

/// The desktop build's test console: a window beside the game with the host's log and a
/// row of buttons that run test commands. Where no native window can open (a headless run)
/// the log still collects in its text area, off screen.
class TestHarness {
public:
    static const platform::classic::text::TextStyle INFO_FORMAT;
    static const platform::classic::text::TextStyle ERROR_FORMAT;
    static constexpr const char* FIRST_LINE = "[Sandbox Start]";
    static constexpr int WINDOW_WIDTH = 600;
    static constexpr int WINDOW_HEIGHT = 800;

    void createConsole(const std::vector<std::shared_ptr<commands::ICommand>>& commands);
    /// Appends a line break and the message; a non-zero level shows both in ERROR_FORMAT.
    /// Lines before createConsole are dropped.
    void log(const std::string& message, int level = 0);
    void dispose() {}

    const std::shared_ptr<platform::classic::TextBox>& logArea() const { return logArea_; }
    /// The console's window; null where none could open.
    platform::classic::StageWindow* window() const { return window_.get(); }
    const std::shared_ptr<platform::classic::Group>& buttonArea() const { return buttonArea_; }

private:
    void makeLogArea();
    void makeButtonArea(const std::vector<std::shared_ptr<commands::ICommand>>& commands);

    std::shared_ptr<platform::classic::TextBox> logArea_;
    std::unique_ptr<platform::classic::StageWindow> window_;
    std::shared_ptr<platform::classic::Group> buttonArea_;
    std::unique_ptr<ButtonLayout> layout_;
};

}  // namespace qmgamewrapper::console
