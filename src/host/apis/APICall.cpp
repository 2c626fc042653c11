/*
 * Runs one GET from sending to a single outcome. The constructor sends the request and may start a
 * deadline; a refusal, a transfer failure, a reply or the deadline then leads to finish, which
 * lets only the first outcome through. After the callback, finish has the owner's done function
 * run, which may destroy the object.
 */
#include "host/apis/APICall.h"

#include "platform/http/HttpClient.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace apis {

using platform::http::HttpClient;
using platform::http::Request;
using platform::runtime::Log;
using platform::runtime::RunLoop;
using platform::value::Value;

namespace {

/// Why the call cannot be sent at all, or nothing when it can.
std::optional<std::string> unsendable(const std::string& root, const CallRules& rules) {
    if (root.empty())
        return "this build names no " + rules.server;
    if (!HttpClient::current())
        return "no HTTP client";
    return std::nullopt;
}

}  // namespace

APICall::APICall(const std::string& root, const std::string& name,
                 const platform::http::Variables& pairs, Callback onSuccess, Callback onError,
                 std::function<void()> done, CallRules rules)
    : onSuccess_(std::move(onSuccess)), onError_(std::move(onError)), done_(std::move(done)) {
    if (auto reason = unsendable(root, rules)) {
        Log::debug("APICall: " + name + " not sent: " + *reason);
        // Outcomes never arrive inside the caller's own call.
        if (auto* loop = RunLoop::current())
            loop->post([this, alive = std::weak_ptr<int>(alive_), text = *reason] {
                if (!alive.expired())
                    finish(errorRecord(text), false);
            });
        return;
    }
    Request request = Request::get(address(root, name, pairs));
    if (rules.waitLimitMs > 0)
        request.timeLimitMs = rules.waitLimitMs;
    request_ = HttpClient::current()->send(
        request, [this, request, name, nullErrorFails = rules.nullErrorFails](const auto& result) {
            if (!result.ok()) {
                Log::debug("APICall: " + name + ": " +
                           platform::http::failureLine(request, result));
                // The callback gets a non-empty reason even when the client supplied none.
                Value failure = errorRecord(result.error.empty() ? "request failed" : result.error);
                if (result.outcome == platform::http::Outcome::TimedOut)
                    failure.set("outcome_unknown", true);
                finish(failure, false);
                return;
            }
            std::string parseError;
            auto reply = result.json(&parseError);
            if (!reply) {
                Log::debug("APICall: " + name + ": the reply is not JSON: " + parseError);
                finish(errorRecord("the reply is not JSON"), false);
                return;
            }
            // Only a record can name an error, so a JSON list is a success. A reply of {"error":
            // null} fails when nullErrorFails is true and succeeds when it is false.
            const bool namesError = reply->isRecord() && reply->has("error") &&
                                    (nullErrorFails || !(*reply)["error"].isNull());
            // A reply that names an error is passed on whole, so the failure callback can read its
            // other members and must not assume that error is a text.
            finish(*reply, !namesError);
        });
    // This deadline runs on the loop, apart from the client's own time limit set above.
    if (rules.timeLimitMs > 0 && RunLoop::current())
        deadline_ = RunLoop::current()->callLater(
            rules.timeLimitMs, [this, name, onSlow = std::move(rules.onSlowReply)] {
                // Returning without finish leaves finished_ false, so the late reply can still
                // deliver the outcome.
                if (onSlow) {
                    Log::debug("APICall: " + name + ": no reply in time; still waiting for it");
                    onSlow();
                    return;
                }
                Log::debug("APICall: " + name + ": no reply in time");
                // The request is cancelled before the failure is reported, as its reply is no
                // longer wanted.
                request_.cancel();
                finish(errorRecord("no reply in time"), false);
            });
}

std::string APICall::address(const std::string& root, const std::string& name,
                             const platform::http::Variables& pairs) {
    // Root "host//", call "balance" and pairs a=1, b=2 give "host/api/balance?a=1&b=2". A root of
    // nothing but slashes becomes empty. Only the values are encoded, so names must already be fit
    // for a query.
    const size_t end = root.find_last_not_of('/');
    std::string url = root.substr(0, end == std::string::npos ? 0 : end + 1) + "/api/" + name + "?";
    for (size_t i = 0; i < pairs.size(); ++i)
        url +=
            (i ? "&" : "") + pairs[i].first + "=" + platform::http::percentEncode(pairs[i].second);
    return url;
}

Value APICall::errorRecord(const std::string& text) {
    Value record = Value::record();
    record.set("error", text);
    return record;
}

void APICall::finish(const Value& outcome, bool success) {
    if (finished_)
        return;
    // Set before the callback runs, so anything the callback triggers can't produce a second
    // outcome.
    finished_ = true;
    deadline_.cancel();
    const Callback& callback = success ? onSuccess_ : onError_;
    if (callback)
        callback(outcome);
    // The owner lets the call go after this turn: the request is still delivering.
    if (auto* loop = RunLoop::current())
        loop->post(done_);
    else
        done_();
}

}  // namespace apis
