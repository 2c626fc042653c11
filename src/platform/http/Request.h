#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/PercentEncoding.h"
#include "platform/value/Value.h"

namespace platform::http {

enum class Method { Get, Post };

/// One request or reply header line.
struct Header {
    std::string name;
    std::string value;
};

/// The body of a POST: bytes and the content type sent with them (none when empty).
struct Body {
    std::string bytes;
    std::string contentType;

    static Body text(std::string text, std::string contentType = "text/plain; charset=utf-8");
    static Body binary(const std::vector<uint8_t>& bytes,
                       std::string contentType = "application/octet-stream");
    /// Form encoding of the variables, as "application/x-www-form-urlencoded".
    static Body form(const Variables& variables);
    /// The value's JSON text, as "application/json".
    static Body json(const value::Value& v);
};

/// What to fetch and how.
struct Request {
    static constexpr double kDefaultTimeLimitMs = 30000.0;
    static constexpr int kDefaultMaxRedirects = 5;
    static constexpr size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

    std::string url;
    Method method = Method::Get;
    std::vector<Header> headers;
    /// Sent by POST only.
    Body body;
    /// The whole exchange, redirects included, must end within this time.
    double timeLimitMs = kDefaultTimeLimitMs;
    /// Redirects followed at most; one more is a failure.
    int maxRedirects = kDefaultMaxRedirects;
    /// The longest reply body taken; a longer one ends the transfer as an input/output error.
    size_t maxBodyBytes = kDefaultMaxBodyBytes;

    static Request get(std::string url);
    static Request post(std::string url, Body body);
};

}  // namespace platform::http
