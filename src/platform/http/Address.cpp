/*
 * Reads and resolves addresses through libcurl's URL parser, so that callers compare parsed parts
 * and not raw text. parse() fills an Address with a lower-cased scheme and host, which is what
 * lets isLoopback() and other callers use plain string comparison. hasScheme() only scans
 * characters and does not check that the rest parses.
 */
#include "platform/http/Address.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <arpa/inet.h>
#include <curl/curl.h>

namespace platform::http {

namespace {
struct UrlFree {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlFree>;

// Gives nothing when curl cannot supply the part. The text is copied because curl allocates it and
// it must go back through curl_free().
std::optional<std::string> part(CURLU* url, CURLUPart which) {
    char* out = nullptr;
    if (curl_url_get(url, which, &out, 0) != CURLUE_OK)
        return std::nullopt;
    std::string text(out);
    curl_free(out);
    return text;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<Address> Address::parse(const std::string& text) {
    UrlHandle url(curl_url());
    // Only absolute addresses with a scheme of their own; no guessing of "http://".
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    auto scheme = part(url.get(), CURLUPART_SCHEME);
    auto whole = part(url.get(), CURLUPART_URL);
    if (!scheme || !whole)
        return std::nullopt;
    Address a;
    a.scheme_ = lower(*scheme);
    // A host that curl does not report becomes an empty string and does not fail the parse.
    a.host_ = lower(part(url.get(), CURLUPART_HOST).value_or(""));
    a.text_ = *whole;
    return a;
}

bool Address::hasScheme(const std::string& text) {
    // RFC 3986: a letter, then letters, digits, "+", "-" or ".", up to the first ":".
    size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    // The slash in "a/b:c" fails this test, so a relative path with a later colon does not count
    // as having a scheme.
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// With a base path of /a/b, the reference "c" gives /a/c; an absolute reference replaces the base.
std::optional<std::string> Address::resolve(const std::string& base, const std::string& reference) {
    UrlHandle url(curl_url());
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    // Setting a second address on a parsed one resolves it against the first.
    if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
        CURLUE_OK)
        return std::nullopt;
    return part(url.get(), CURLUPART_URL);
}

bool Address::isLoopback() const {
    if (host_ == "localhost" || host_ == "[::1]")
        return true;
    in_addr v4{};
    // Only a full dotted IPv4 address converts, so a host name that merely begins with "127." is
    // not loopback.
    if (inet_pton(AF_INET, host_.c_str(), &v4) != 1)
        return false;
    // The address is in network byte order; once converted, 0x7F000001 shifted right by 24 bits
    // leaves 0x7F, which is 127.
    return (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace platform::http
