/*
 * Builds the mailto link for a sign-up and checks the address that goes into it. The caller passes
 * a subject and a body through link(), which encodes those two but copies the address unchanged,
 * so isAddress() has to be asked beforehand. That check splits the text at its single "@" and
 * applies separate rules to each side.
 */
#include "host/qmgamewrapper/newsletter/SignUpMail.h"

#include <algorithm>

#include "platform/http/PercentEncoding.h"

namespace qmgamewrapper::newsletter {

namespace {

// Compares ASCII ranges directly, so the locale has no say and accented letters are refused.
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The part before the "@": 1 to 64 characters, with dots only between others. "a.b" passes; ".a",
// "a." and "a..b" do not.
bool isLocalPart(std::string_view s) {
    return !s.empty() && s.size() <= 64 && s.front() != '.' && s.back() != '.' &&
           s.find("..") == std::string_view::npos && std::all_of(s.begin(), s.end(), [](char c) {
               return isAlnum(c) || std::string_view("._%+-").find(c) != std::string_view::npos;
           });
}

bool isDomain(std::string_view s) {
    if (s.empty() || s.size() > 253 || s.find('.') == std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a final dot is noticed. For "a.b." the last round starts at 4, the
    // text's size, and finds an empty label, which is refused. For "a.b" start ends at 4, past the
    // size of 3, and the loop stops.
    while (start <= s.size()) {
        size_t end = std::min(s.find('.', start), s.size());
        std::string_view label = s.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), [](char c) { return isAlnum(c) || c == '-'; }))
            return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Source "game" from the menu gives "Newsletter Sign Up From - game".
std::string SignUpMail::subject(const std::string& fromSource, const std::string& signUpSource) {
    return (fromSource == FROM_MENU ? "Newsletter Sign Up From - " : "Newsletter Sign Up From : ") +
           signUpSource;
}

std::string SignUpMail::body() {
    return std::string(
               "With this Android newsletter, you'll be first to learn about our new games and "
               "will be able to take advantage of special promotions available exclusively for "
               "subscribers!\n\n"
               "You can unsubscribe at any time through a link in every email.\n\n"
               "By sending this email, you agree to receive our Hidden Object newsletter.\n\n"
               "We respect your privacy, and will never share your information.  Read our "
               "Privacy Policy:\n") +
           PRIVACY_POLICY_URL;
}

std::string SignUpMail::link(const std::string& listAddress, const std::string& subject,
                             const std::string& body) {
    return "mailto:" + listAddress + "?" +
           platform::http::encodeForm({{"subject", subject}, {"body", body}});
}

bool SignUpMail::isAddress(std::string_view text) {
    const size_t at = text.find('@');
    // A second "@" is refused here, and so is a text without one.
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return false;
    return isLocalPart(text.substr(0, at)) && isDomain(text.substr(at + 1));
}

}  // namespace qmgamewrapper::newsletter
