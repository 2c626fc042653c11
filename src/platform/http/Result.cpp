/*
 * Reads replies for callers and words failures for the log. Header lookup and JSON parsing work on
 * the stored reply and leave it unchanged, so they can be repeated.
 */
#include "platform/http/Result.h"

#include <strings.h>

#include "platform/http/Address.h"
#include "platform/value/Json.h"

namespace platform::http {

std::optional<std::string> Result::header(const std::string& name) const {
    for (const auto& h : headers)
        if (strcasecmp(h.name.c_str(), name.c_str()) == 0)
            return h.value;
    return std::nullopt;
}

std::optional<value::Value> Result::json(std::string* error) const {
    return value::parseJson(body, false, error);
}

// The switch has no default, so a compiler can warn when a new outcome lacks a name; the last
// return covers values outside the enum.
const char* toString(Outcome outcome) {
    switch (outcome) {
        case Outcome::Complete:
            return "complete";
        case Outcome::HttpStatus:
            return "http status";
        case Outcome::IoError:
            return "i/o error";
        case Outcome::TimedOut:
            return "timed out";
        case Outcome::SecurityError:
            return "security error";
    }
    return "unknown";
}

// A 404 gives "http: GET example.com: http status 404"; other outcomes carry no number. An address
// that cannot be parsed is replaced by fixed words, so its raw text stays out of the log.
std::string failureLine(const Request& request, const Result& result) {
    auto address = Address::parse(request.url);
    std::string host = address ? address->host() : "an unreadable address";
    std::string line = std::string("http: ") + (request.method == Method::Post ? "POST " : "GET ") +
                       host + ": " + toString(result.outcome);
    if (result.outcome == Outcome::HttpStatus)
        return line + " " + std::to_string(result.status);
    return line;
}

}  // namespace platform::http
