#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/AppContext.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "host/qmgamewrapper/controllers/SingleAppController.h"
#include "host/qmgamewrapper/gamehost/HostDisplay.h"
#include "host/qmgamewrapper/gameservices/GameServicesManager.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/ext/ScriptedExtension.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::gameservices {

/// The host as the game services meet it: its debug log on and captured, its stage, an app
/// controller with no game loaded (what it tells the game shows in the log), a composite of
/// its own, and the virtual clock.
class ProviderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(folder.path(), folder.path(), folder.path());
        host->setDebugOutput("true");
        display.stage()->addChild(host);
        auto context = AppContext::desktopContext();
        context->skipSplash = true;
        QMGameWrapper::appController = std::make_shared<controllers::SingleAppController>(
            display, platform::classic::Rect{0, 0, 1024, 600}, context);
        settings("");
    }
    void TearDown() override {
        QMGameWrapper::appController.reset();
        QMGameWrapper::interstitialAdManager.reset();
        platform::ext::ExtensionRegistry::clear();
    }

    /// Build settings from "key=value|key=value".
    static void settings(const std::string& pairs) {
        std::string texts;
        size_t at = 0;
        while (at < pairs.size()) {
            const size_t end = pairs.find('|', at);
            const std::string pair = pairs.substr(at, end - at);
            const size_t eq = pair.find('=');
            texts += "<text lang=\"" + pair.substr(0, eq) + "\">" + pair.substr(eq + 1) + "</text>";
            at = end == std::string::npos ? pairs.size() : end + 1;
        }
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    /// A scripted native side that answers each named function with nothing.
    static std::shared_ptr<platform::ext::ScriptedExtension> install(
        const std::string& id, const std::vector<std::string>& quiet) {
        auto native = platform::ext::ScriptedExtension::install(id);
        for (const auto& function : quiet)
            native->reply(function, {});
        return native;
    }
    /// The native calls made so far, as "function arg arg", and forgets them.
    static std::vector<std::string> calls(platform::ext::ScriptedExtension& native, size_t& seen) {
        std::vector<std::string> out;
        const auto& made = native.calls();
        for (; seen < made.size(); ++seen) {
            std::string line = made[seen].functionName;
            for (const auto& arg : made[seen].args)
                line += " " + arg.toString();
            out.push_back(line);
        }
        return out;
    }
    /// What the host told the game so far.
    std::vector<std::string> toldTheGame() const {
        std::vector<std::string> out;
        const std::string prefix = "host: told the game ";
        for (const auto& line : log.lines())
            if (auto at = line.find(prefix); at != std::string::npos)
                out.push_back(line.substr(at + prefix.size()));
        return out;
    }
    bool logged(const std::string& fragment) const { return log.contains(fragment); }
    size_t countLogged(const std::string& fragment) const {
        return static_cast<size_t>(std::count_if(
            log.lines().begin(), log.lines().end(),
            [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }

    fakes::TempFolder folder;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    std::shared_ptr<QMGameWrapper> host = std::make_shared<QMGameWrapper>();
    gamehost::HostDisplay display{1024, 600, 0};
    GameServicesManager composite;
    platform::runtime::LogCapture log;
};

}  // namespace qmgamewrapper::gameservices
