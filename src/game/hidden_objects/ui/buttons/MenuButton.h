#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Container3D.h"
#include "platform/gpu/ui/SkinnedButton.h"

namespace hidden_objects {
class Config;
}

namespace hidden_objects::ui::buttons {

/// The standard skinned text button of every overlay and panel, optionally with a coin icon
/// after its label. A disabled button shows at half opacity and ignores presses; a one-press
/// button disables itself on its first accepted press.
class MenuButton : public platform::gpu::Container3D {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttons.MenuButton";
    static constexpr const char* COIN_ICON = "piece0/diamond0006";
    static constexpr double DISABLED_ALPHA = 0.5;

    /// txt is simple HTML; fontsize 0 takes the configured button label size.
    MenuButton(int32_t wid, int32_t hei, std::string txt, double fontsize,
               std::function<void()> onSelected, bool showCoinsIcon = false,
               bool canClickOnlyOnce = false);
    std::string className() const override { return CLASS_NAME; }

    /// Builds the button; the constructor calls it.
    void init();
    /// Stops listening for presses.
    void clean();
    void setLabel(const std::string& html);
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);

    /// The skinned button inside (tests press it).
    platform::gpu::ui::SkinnedButton& skinned() { return *button; }
    /// The label size drawn.
    double labelSize() const;

    bool _enabled = true;

protected:
    void onPressed();

    int32_t wid;
    int32_t hei;
    std::string txt;
    std::function<void()> onSelected;
    double fontsize;
    std::shared_ptr<platform::gpu::ui::SkinnedButton> button;
    Config* config = nullptr;
    bool showCoinsIcon;
    bool canClickOnlyOnce;

private:
    platform::events::ListenerHandle pressed_;
};

}  // namespace hidden_objects::ui::buttons
