#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fakes/TempFolder.h"
#include "game/dazavirov/DAZaviROV.h"
#include "game/hidden_objects/Config.h"
#include "game/hidden_objects/Engine.h"
#include "game/hidden_objects/LocalStorage.h"
#include "game/hidden_objects/Root.h"
#include "game/hidden_objects/SoundManager.h"
#include "platform/events/ListenerHandle.h"
#include "platform/gpu/display/Stage.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace hidden_objects::testing_support {

/// A root on a stage over a fresh save store, on a virtual clock; alone unless a case
/// connects the fake host first.
struct GameStateFixture : ::testing::Test {
    struct HostCall {
        std::string name;
        platform::value::List args;
    };

    GameStateFixture();
    ~GameStateFixture() override;

    /// Makes the root and puts it on the stage, counting the coin announcements.
    void makeRoot();
    /// Plays the host: an engine that says hosted, the bridge's handshake, and a facade
    /// recording every call into hostCalls.
    void connectHost();
    /// Sends a host message through the bridge.
    void hostSays(const std::string& type);
    /// The saved value of a key, read back from the store's file.
    platform::value::Value savedOnDisk(const std::string& key) const;
    LocalStorage& storage() { return LocalStorage::getInstance(Root::GAME_ID); }

    fakes::TempFolder dir;
    std::shared_ptr<platform::runtime::VirtualClock> clock =
        std::make_shared<platform::runtime::VirtualClock>(1000000.0);
    platform::runtime::RunLoop loop{clock};
    platform::gpu::Stage stage{480, 800};
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Root> root;
    int coinUpdates = 0;
    std::vector<HostCall> hostCalls;
    /// The bridge commands the game sent, by name with their arguments.
    std::vector<HostCall> commands;
    /// The coin callback the game handed to the host.
    platform::value::Value grantCoins;
    bool hostHasVideo = true;
    platform::events::ScopedListeners listeners;
};

}  // namespace hidden_objects::testing_support
