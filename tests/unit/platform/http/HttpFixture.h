/*
 * Gives the HTTP tests a loop, a client and a local server. The loop is declared before the
 * client, which is built on it, and so is destroyed after it.
 */
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "fakes/http/LocalServer.h"
#include "fakes/http/RunUntil.h"
#include "platform/http/HttpClient.h"

/// A client on a real-clock loop and a local server; send() waits for the result.
struct HttpFixture : ::testing::Test {
    platform::runtime::RunLoop loop{std::make_shared<platform::runtime::RealClock>()};
    platform::http::HttpClient client{loop};
    fakes::http::LocalServer server;
    std::optional<platform::http::Result> result;
    platform::http::RequestHandle handle;

    void send(platform::http::Request request, platform::http::ProgressFn onProgress = {}) {
        // Without this, the result of an earlier send() would end the wait at once.
        result.reset();
        handle = client.send(
            std::move(request), [this](const platform::http::Result& r) { result = r; },
            std::move(onProgress));
        ASSERT_TRUE(fakes::http::runUntil(loop, [this] { return result.has_value(); }));
    }
};
