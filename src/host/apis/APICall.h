#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/http/PercentEncoding.h"
#include "platform/http/RequestHandle.h"
#include "platform/runtime/RunLoop.h"
#include "platform/value/Value.h"

namespace apis {

/// How one server's calls judge their replies.
struct CallRules {
    /// Names the server in log lines.
    std::string server = "game-data server";
    /// Whether a reply whose `error` member is null names an error.
    bool nullErrorFails = true;
    /// A reply that has not come this long after sending, on the loop's clock, fails the
    /// call and is dropped when it comes; 0 leaves the time to the HTTP client.
    double timeLimitMs = 0;
    /// For calls whose effect on the server cannot be undone (money): when set, the time
    /// limit does not end the call but runs this, and the reply that comes later is still the
    /// call's one outcome. The transfer itself may then take up to `waitLimitMs`.
    std::function<void()> onSlowReply;
    double waitLimitMs = 0;
};

/// One call of a maker's server: a GET of root + "/api/" + name + "?" + the pairs, sent at
/// once. A reply that is JSON without an `error` member is a success; a reply naming an error,
/// a failed transfer, a non-2xx status, a body that is no JSON and a reply later than the
/// rules allow reach the failure callback, all but the first as a record whose `error` is the
/// reason. A transfer that ran out of time after it was sent also carries `outcome_unknown`
/// true: the server may have acted on it.
class APICall {
public:
    using Callback = std::function<void(const platform::value::Value&)>;

    /// `done` runs once after the callbacks, so the owner can let the call go.
    APICall(const std::string& root, const std::string& name,
            const platform::http::Variables& pairs, Callback onSuccess, Callback onError,
            std::function<void()> done, CallRules rules = {});

    /// The address sent: the server's root (a trailing "/" or more left out), the call and the
    /// percent-encoded pairs.
    static std::string address(const std::string& root, const std::string& name,
                               const platform::http::Variables& pairs);
    /// The record a failure callback gets for a reason of our own.
    static platform::value::Value errorRecord(const std::string& text);

private:
    void finish(const platform::value::Value& outcome, bool success);

    Callback onSuccess_;
    Callback onError_;
    std::function<void()> done_;
    bool finished_ = false;
    platform::http::RequestHandle request_;
    platform::runtime::LoopHandle deadline_;
    // Tells a posted outcome that the call is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace apis
