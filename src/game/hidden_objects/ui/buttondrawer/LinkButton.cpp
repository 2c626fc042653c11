/*
 * Shows a named texture as a button and, when pressed, hands its address to the system's link
 * opener if the scheme is accepted. The address is checked at the press, not at construction, so a
 * button with a refused address still appears and clicks.
 */
#include "game/hidden_objects/ui/buttondrawer/LinkButton.h"

#include <algorithm>
#include <cctype>

#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/runtime/Log.h"
#include "platform/sys/LinkOpener.h"

namespace hidden_objects::ui::buttondrawer {

namespace {

// Yields null, with a log line, when there are no assets or the name is unknown.
std::shared_ptr<platform::gpu::Texture> textureNamed(const std::string& name) {
    auto texture = Root::assets ? Root::assets->getTexture(name) : nullptr;
    if (!texture)
        platform::runtime::Log::debug("LinkButton: no texture " + name);
    return texture;
}

}  // namespace

LinkButton::LinkButton(const std::string& a_textureName, std::string a_url, double a_width,
                       double a_height)
    : Button(textureNamed(a_textureName)), _url(std::move(a_url)) {
    setName(a_textureName);
    setWidth(a_width);
    setHeight(a_height);
    triggered_ = addEventListener(TRIGGERED, [this](auto&) { onTriggered(); });
}

bool LinkButton::isWebAddress(const std::string& url) {
    // Eight characters are enough for the longer prefix, and a shorter address is taken whole.
    // Lowering the case lets a scheme in capitals pass too.
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://");
}

void LinkButton::onTriggered() {
    SoundManager::getInstance().playClick();
    if (!isWebAddress(_url)) {
        platform::runtime::Log::debug("LinkButton: not a web address, not opened: " + _url);
        return;
    }
    platform::sys::LinkOpener::open(_url);
}

}  // namespace hidden_objects::ui::buttondrawer
