#pragma once

#include <memory>
#include <string>

#include "platform/events/ListenerHandle.h"
#include "platform/gpu/ui/Button.h"

namespace hidden_objects::ui::buttondrawer {

/// A picture button that opens a web address outside the game. The address comes from the
/// packaged configuration, so only http and https addresses open.
class LinkButton : public platform::gpu::ui::Button {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.ui.buttondrawer.LinkButton";

    /// The texture of that name from the router's assets, shown at a_width x a_height.
    LinkButton(const std::string& a_textureName, std::string a_url, double a_width,
               double a_height);
    std::string className() const override { return CLASS_NAME; }

    /// Whether an address is one the button opens: http or https.
    static bool isWebAddress(const std::string& url);

private:
    void onTriggered();

    std::string _url;
    platform::events::ListenerHandle triggered_;
};

}  // namespace hidden_objects::ui::buttondrawer
