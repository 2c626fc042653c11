/*
 * Sends one install report as a form POST and remembers its confirmation. The run method first
 * looks for a stored confirmation, then gathers the referral data, applies the tag filter and
 * sends. A successful reply goes to onReply, which stores true under the destination's name, the
 * entry that run looks for next time. The callback holds a plain pointer to this object, so the
 * owner keeps it alive while pending is true.
 */
#include "host/extensions/ReferralTransmitter.h"

#include <cctype>
#include <cstdio>

#include "host/extensions/ReferralExtension.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/LocalStore.h"

namespace extensions {

namespace {

using platform::value::Value;

// The standard encoding of a URI component: everything but letters, digits and -_.!~*'().
std::string encodeURIComponent(const std::string& text) {
    static const std::string kept = "-_.!~*'()";
    std::string out;
    // The bytes are read as unsigned because isalnum must not be given a negative value. Each byte
    // is escaped by itself: a space becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || kept.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hexadecimal digits and the closing null.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

std::string textOf(const Value& v) {
    return v.isNull() ? "" : v.toString();
}

}  // namespace

ReferralTransmitter::ReferralTransmitter(std::string destination, std::string context,
                                         std::string endpoint, std::string expectedResponse,
                                         std::string tagFilter)
    : destination(std::move(destination)),
      context(std::move(context)),
      endpoint(std::move(endpoint)),
      expectedResponse(std::move(expectedResponse)),
      tagFilter(std::move(tagFilter)) {}

void ReferralTransmitter::run() {
    ReferralExtension::log({"Running transmitter for", destination});
    auto store = platform::storage::LocalStore::getLocal(STORE_NAME);
    if (store && store->get(destination) == Value(true)) {
        ReferralExtension::log({"Already transmitted succesfully"});
        return;
    }
    std::string deviceId = ReferralExtension::getDeviceID();
    std::string packageName = ReferralExtension::getPackageName();
    Value referral = ReferralExtension::getReferral();
    std::string tag = ReferralExtension::getReferralTag();
    // The text "null" counts as no tag: it is sent empty.
    if (tag == "null")
        tag.clear();
    // An empty filter lets every tag through. A mismatch stores nothing, so the tag is checked
    // again on the next run.
    if (!tagFilter.empty() && tagFilter != tag) {
        ReferralExtension::log(
            {"Referral tag mismatch:", tag, "vs", tagFilter, "for", destination});
        return;
    }
    platform::http::Variables form = {
        {"package_name", encodeURIComponent(packageName)},
        {"device_id", encodeURIComponent(deviceId)},
        {"referral_tag", encodeURIComponent(tag)},
        {"referral_data", encodeURIComponent(textOf(referral["raw_referrer"]))},
        {"context", encodeURIComponent(context)},
    };
    // The prefix keeps the referral's own keys apart from the fixed fields above, so a key
    // "context" travels as "ref_context".
    for (const auto& [key, value] : referral.asRecord().fields)
        form.emplace_back("ref_" + key, textOf(value));
    auto* client = platform::http::HttpClient::current();
    if (!client)
        return;
    auto request = platform::http::Request::post(endpoint, platform::http::Body::form(form));
    request_ = client->send(std::move(request), [this](const platform::http::Result& result) {
        // A failed request records nothing, so the next start reports again.
        if (result.ok())
            onReply(result.body);
    });
}

void ReferralTransmitter::onReply(const std::string& body) {
    // The comparison is exact, so "true" followed by a newline is refused when "true" is expected.
    // A refused reply leaves no confirmation, and a later run reports again.
    if (!expectedResponse.empty() && body != expectedResponse) {
        ReferralExtension::log({"Bad return from server for", destination});
        return;
    }
    ReferralExtension::log({"Succesful storage for", destination});
    if (auto store = platform::storage::LocalStore::getLocal(STORE_NAME)) {
        store->set(destination, true);
        store->flush();
    }
}

}  // namespace extensions
