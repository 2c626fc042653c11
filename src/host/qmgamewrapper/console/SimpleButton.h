#pragma once

#include <memory>

#include "host/qmgamewrapper/commands/ICommand.h"
#include "platform/classic/Group.h"
#include "platform/classic/TextBox.h"
#include "platform/events/ListenerHandle.h"

namespace qmgamewrapper::console {

/// A green button of the test console that shows its command's label and runs the command
/// on every click.
class SimpleButton : public platform::classic::Group {
public:
    explicit SimpleButton(std::shared_ptr<commands::ICommand> command);
    ~SimpleButton() override;
    std::string className() const override { return "qmgamewrapper::console::SimpleButton"; }

    /// Stops listening for clicks.
    void dispose();

private:
    static std::shared_ptr<platform::classic::TextBox> label(const std::string& text,
                                                             uint32_t colour);

    std::shared_ptr<commands::ICommand> command_;
    platform::events::ListenerHandle click_;
};

}  // namespace qmgamewrapper::console
