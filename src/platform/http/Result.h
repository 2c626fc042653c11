#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/Request.h"
#include "platform/value/Value.h"

namespace platform::http {

/// How a request ended.
enum class Outcome {
    /// A reply with a 2xx status.
    Complete,
    /// A reply with any other status: a failure, reported with its code.
    HttpStatus,
    /// No reply: connection, name resolution, transfer or redirect-limit failure.
    IoError,
    /// The time limit ran out.
    TimedOut,
    /// TLS failure, or an address the policy refuses (also as a redirect target).
    SecurityError,
};

/// The end of one request, delivered once on the loop thread.
struct Result {
    Outcome outcome = Outcome::IoError;
    /// The address last asked for, after redirects.
    std::string url;
    /// The reply's status code; 0 when no reply came.
    int status = 0;
    /// Headers of the final reply (after redirects).
    std::vector<Header> headers;
    /// The reply body as received.
    std::string body;
    /// Why the request failed, for the caller; empty on success.
    std::string error;

    bool ok() const { return outcome == Outcome::Complete; }
    std::vector<uint8_t> bytes() const { return {body.begin(), body.end()}; }
    /// The first header of that name, compared without case.
    std::optional<std::string> header(const std::string& name) const;
    /// The body read as JSON; a body that is not JSON gives nothing and the parser's message
    /// in `error` when given.
    std::optional<value::Value> json(std::string* error = nullptr) const;
};

/// A short name of the outcome for messages.
const char* toString(Outcome outcome);

/// The log line of a failed request. It names the method and host only: paths, queries and
/// headers may carry ids or tokens.
std::string failureLine(const Request& request, const Result& result);

}  // namespace platform::http
