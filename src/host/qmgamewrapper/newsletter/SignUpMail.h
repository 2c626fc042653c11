#pragma once

#include <string>
#include <string_view>

namespace qmgamewrapper::newsletter {

/// The ready message that a newsletter sign-up opens in the player's mail app.
class SignUpMail {
public:
    static constexpr const char* FROM_MENU = "fromMenu";
    static constexpr const char* FROM_AD = "fromAd";
    static constexpr const char* PRIVACY_POLICY_URL = "https://mosslantern.example/privacy";

    /// The subject names the sign-up source, with " - " from the menu and " : " otherwise.
    static std::string subject(const std::string& fromSource, const std::string& signUpSource);
    static std::string body();
    /// "mailto:" + the list's address + "?" + the encoded subject and body.
    static std::string link(const std::string& listAddress, const std::string& subject,
                            const std::string& body);
    /// Whether a text is a plain e-mail address (name@host.domain of safe characters), so
    /// that it cannot add recipients or fields of its own to the link.
    static bool isAddress(std::string_view text);
};

}  // namespace qmgamewrapper::newsletter
