#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/dazavirov/DAZaviROV.h"
#include "platform/events/EventDispatcher.h"

namespace dazavirov::test {

/// Runs `body` and answers the text of the error it raised, or "" when it raised none.
std::string errorOf(const std::function<void()>& body);

/// The bridge of this test program with a recording host in place of the real one. The
/// bridge's class-wide state lives as long as the program, so every case starts by
/// disconnecting what an earlier case left behind.
class BridgeFixture : public ::testing::Test {
protected:
    struct Sent {
        std::string name;
        std::string gameId;
        ::platform::value::List args;
    };
    struct Call {
        std::string name;
        ::platform::value::List args;
    };

    static constexpr const char* kGameId = "com.tembrik.test";

    void SetUp() override;
    void TearDown() override;

    DAZaviROV& create() { return DAZaviROV::create(stage_, kGameId); }
    /// Creates the bridge and completes the handshake with the recording host.
    DAZaviROV& connect();
    /// The host's command callback, recording into sent().
    ::platform::value::Value hostCallback();
    /// Gives the recording facade an operation with that handler.
    void hostOperation(const std::string& name, ::platform::value::Function handler = {});
    /// Installs the facade built from the operations given so far.
    void installFacade();

    const std::vector<Sent>& sent() const { return sent_; }
    const std::vector<Call>& calls() const { return calls_; }

private:
    ::platform::events::EventDispatcher stage_;
    std::map<std::string, ::platform::value::Function> operations_;
    std::vector<Sent> sent_;
    std::vector<Call> calls_;
};

}  // namespace dazavirov::test
