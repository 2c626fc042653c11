#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/http/PercentEncoding.h"
#include "platform/http/RequestHandle.h"
#include "platform/value/Value.h"

namespace apis {

/// One call of a maker's server: a GET of root + "/api/" + name + "?" + the pairs, sent at
/// once. A reply that is JSON without an `error` member is a success; a reply naming an error,
/// a failed transfer, a non-2xx status and a body that is no JSON reach the failure callback,
/// the last three as a record whose `error` is the reason.
class APICall {
public:
    using Callback = std::function<void(const platform::value::Value&)>;

    /// `done` runs once after the callbacks, so the owner can let the call go.
    APICall(const std::string& root, const std::string& name,
            const platform::http::Variables& pairs, Callback onSuccess, Callback onError,
            std::function<void()> done);

    /// The address sent: the server's root, the call and the percent-encoded pairs.
    static std::string address(const std::string& root, const std::string& name,
                               const platform::http::Variables& pairs);
    /// The record a failure callback gets for a reason of our own.
    static platform::value::Value errorRecord(const std::string& text);

private:
    void finish(const platform::value::Value& outcome, bool success);

    Callback onSuccess_;
    Callback onError_;
    std::function<void()> done_;
    platform::http::RequestHandle request_;
    // Tells a posted outcome that the call is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace apis
