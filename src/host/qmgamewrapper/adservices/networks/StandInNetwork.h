#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/classic/Group.h"
#include "platform/events/ListenerHandle.h"
#include "platform/ext/NativeExtension.h"

namespace qmgamewrapper::adservices::networks {

/// A desktop stand-in for one ad network's extension, for runs without the device's SDKs.
/// It starts as its adapter asks and has an advert ready; the advert is a full-screen
/// picture on the host's stage, with the app inactive behind it as behind a device's
/// full-screen advert, until a tap closes it. A refusing stand-in has no advert: it is
/// never ready and every show answers an error.
class StandInNetwork : public platform::ext::NativeExtension {
public:
    /// The name of the picture on the stage.
    static constexpr const char* ADVERT_NAME = "standInAdvert";

    StandInNetwork(std::string network, bool refuses);
    ~StandInNetwork() override;

    /// Installs a stand-in for a network named as its adapter names it, "name" or
    /// "name:refuse". False for a network this host has no adapter of.
    static bool install(const std::string& option);
    /// The extension id of the network's adapter, none for an unknown network.
    static std::optional<std::string> extensionIdOf(const std::string& network);

    platform::ext::CallResult call(const std::string& contextType, const std::string& functionName,
                                   const platform::value::List& args) override;

    bool showing() const { return advert_ && advert_->parent(); }
    /// Closes the advert as a tap on it does.
    void close();

private:
    platform::ext::CallResult show(const platform::value::Value& shownAnswer);
    void drawAdvert(int width, int height);

    std::string network_;
    bool refuses_;
    std::shared_ptr<platform::classic::Group> advert_;
    platform::events::ScopedListeners listeners_;
};

}  // namespace qmgamewrapper::adservices::networks
