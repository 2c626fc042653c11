/*
 * Gives the context tests their common ground: temporary folders, settings loaded from a string, a
 * run loop on a virtual clock, and a capture of the log. SetUp points the platform at the folders
 * and loads empty settings, and tests then add settings or a link file before they make a context.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fakes/TempFolder.h"
#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::contexts::test {

/// A host with its debug log on (so its lines reach the log capture), an application
/// folder of the test's own and the virtual clock.
class ContextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::runtime::Folders::configure(app.path(), storage.path(), storage.path());
        settings("");
        host.setDebugOutput("true");
    }
    // The current context is static and would otherwise outlive the test that chose it.
    void TearDown() override { QMGameWrapper::ctx.reset(); }

    // The text is placed in the XML unescaped, so callers pass whole elements. The id
    // "moss.lantern" is the one that shows up in referrers.
    static void settings(const std::string& texts) {
        ALSettings::loadXML("<application><id>moss.lantern</id><description>" + texts +
                            "</description></application>");
    }
    // Replaces the whole file; a context sees it only if it is written before the turn that reads
    // it.
    void directLinks(const std::string& xml) {
        std::ofstream(app.path() / "directLinks.xml", std::ios::binary) << xml;
    }
    bool debugged(const std::string& line) const { return log.contains("[DEBUG] " + line); }

    fakes::TempFolder app, storage;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>();
    platform::runtime::RunLoop loop{clock};
    QMGameWrapper host;
    platform::runtime::LogCapture log;
};

}  // namespace qmgamewrapper::contexts::test
