#pragma once

#include <string>
#include <vector>

#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/ui/buttons/MenuButton.h"
#include "platform/events/EventDispatcher.h"
#include "platform/value/Value.h"
#include "play/PlayFixture.h"

namespace hidden_objects::testing_support {

/// A played level up to its result, alone or inside a recording host: the host's facade
/// notes every operation the game calls, and the bridge every command the game sends.
struct ResultFixture : PlayFixture {
    struct Call {
        std::string name;
        platform::value::List args;
    };

    void SetUp() override {}
    void TearDown() override {
        engine.reset();
        dazavirov::DAZaviROV::dispose();
        dazavirov::DAZaviROV::wrapperAPI = platform::value::Value();
    }

    /// Starts the game inside the host: the handshake is done before the engine starts.
    void startHosted();
    /// Plays an easy free-play level to its result and returns the result overlay.
    overlays::GameOverOverlay& winLevel(int level = 0);

    /// The first display object of that name at any depth below a container.
    static platform::gpu::DisplayObject* find(platform::gpu::DisplayObjectContainer& in,
                                              const std::string& name);
    ui::buttons::MenuButton* button(const std::string& name);
    void press(const std::string& name);
    /// Every call of that facade operation, in order.
    std::vector<Call> callsOf(const std::string& name) const;
    std::vector<std::string> logEvents() const;
    std::vector<std::string> debugLines() const;

    bool hostHasVideo = true;
    std::vector<Call> facadeCalls;
    std::vector<Call> commands;
    platform::events::EventDispatcher bridgeEvents;
};

}  // namespace hidden_objects::testing_support
