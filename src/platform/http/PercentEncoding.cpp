/*
 * Wraps libcurl's escaping in std::string and builds form text on top of it. Encoding escapes each
 * name and value before joining, so the "&" and "=" left bare are separators. Decoding splits on
 * those first and unescapes afterwards, for the same reason.
 */
#include "platform/http/PercentEncoding.h"

#include <algorithm>
#include <memory>

#include <curl/curl.h>

namespace platform::http {

namespace {
// Text returned by libcurl must be released with curl_free, not delete or free.
struct CurlFree {
    void operator()(char* p) const { curl_free(p); }
};
using CurlText = std::unique_ptr<char, CurlFree>;
}  // namespace

std::string percentEncode(const std::string& text) {
    // libcurl ignores its handle argument for escaping since 7.82.
    CurlText out(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return out ? std::string(out.get()) : std::string();
}

std::string percentDecode(const std::string& text) {
    int length = 0;
    CurlText out(curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length));
    // The length from libcurl is used because decoded text may hold zero bytes, for example from
    // "%00".
    return out ? std::string(out.get(), static_cast<size_t>(length)) : std::string();
}

std::string encodeForm(const Variables& variables) {
    std::string out;
    for (const auto& [name, value] : variables) {
        if (!out.empty())
            out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

Variables decodeForm(const std::string& text) {
    Variables out;
    size_t start = 0;
    // With "a=1&b", start goes 0, 4, 6 and the loop ends, since 6 is past the size of 5.
    while (start <= text.size()) {
        size_t end = std::min(text.find('&', start), text.size());
        std::string pair = text.substr(start, end - start);
        // Done before unescaping, so a "+" sent as "%2B" survives as a plus.
        std::replace(pair.begin(), pair.end(), '+', ' ');
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            if (eq == std::string::npos)
                out.emplace_back(percentDecode(pair), std::string());
            else
                out.emplace_back(percentDecode(pair.substr(0, eq)),
                                 percentDecode(pair.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

}  // namespace platform::http
