/*
 * Builds requests and bodies ready to send, pairing the bytes with a matching content type. The
 * factories check nothing; an address or header is judged only when the request is sent.
 */
#include "platform/http/Request.h"

#include "platform/value/Json.h"

namespace platform::http {

Body Body::text(std::string text, std::string contentType) {
    return {std::move(text), std::move(contentType)};
}

Body Body::binary(const std::vector<uint8_t>& bytes, std::string contentType) {
    // Zero bytes survive, since the string is built from the range and later sent by its size.
    return {std::string(bytes.begin(), bytes.end()), std::move(contentType)};
}

Body Body::form(const Variables& variables) {
    return {encodeForm(variables), "application/x-www-form-urlencoded"};
}

Body Body::json(const value::Value& v) {
    return {value::writeJson(v), "application/json"};
}

Request Request::get(std::string url) {
    Request r;
    r.url = std::move(url);
    return r;
}

Request Request::post(std::string url, Body body) {
    Request r;
    r.url = std::move(url);
    r.method = Method::Post;
    r.body = std::move(body);
    return r;
}

}  // namespace platform::http
