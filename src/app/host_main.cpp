#include <memory>
#include <string>
#include <vector>

#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/adservices/networks/StandInNetwork.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "platform/classic/ClassicSceneProbe.h"
#include "platform/runtime/AppShell.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"
#include "platform/runtime/Screen.h"

namespace {

/// The host's display and its document, which starts the host once it is on the stage.
struct Host {
    std::unique_ptr<qmgamewrapper::gamehost::HostDisplay> display;
    std::shared_ptr<qmgamewrapper::QMGameWrapper> document;
    std::unique_ptr<platform::classic::ClassicSceneProbe> probe;
    platform::runtime::LoopHandle probeHandle;
};

void startHost(Host& host) {
    const auto& screen = platform::runtime::Screen::current();
    host.display = std::make_unique<qmgamewrapper::gamehost::HostDisplay>(
        screen.width, screen.height, platform::runtime::AppShell::kStageColour);
    host.probe = std::make_unique<platform::classic::ClassicSceneProbe>(host.display->stage());
    host.probeHandle = platform::runtime::SceneProbe::add("host", *host.probe);
    host.document = std::make_shared<qmgamewrapper::QMGameWrapper>(*host.display);
    host.display->stage()->addChild(host.document);
}

/// Desktop stand-ins of the ad networks, for runs that show their adverts without the SDKs.
void installStandIns(const std::vector<std::string>& networks) {
    for (const auto& network : networks)
        if (!qmgamewrapper::adservices::networks::StandInNetwork::install(network))
            platform::runtime::Log::debug("[ERROR] host: no ad network to stand in for: " +
                                          network);
}

/// The host's objects go while the loop, the window and the HTTP client they use still exist.
void stopHost(Host& host) {
    if (host.document && host.document->parent())
        host.document->parent()->removeChild(host.document.get());
    host.document.reset();
    host.probeHandle.cancel();
    host.probe.reset();
    host.display.reset();
}

}  // namespace

int main(int argc, char** argv) {
    Host host;
    std::string error;
    auto options = platform::runtime::LaunchOptions::parse(argc, argv, &error);
    if (!options)
        return platform::runtime::AppShell::main(argc, argv, [] {});
    const auto standIns = options->standIns;
    platform::runtime::AppShell shell(std::move(*options), argv[0]);
    int code = shell.run([&host, &standIns] {
        installStandIns(standIns);
        startHost(host);
    });
    stopHost(host);
    return code;
}
