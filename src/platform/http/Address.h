#pragma once

#include <optional>
#include <string>

namespace platform::http {

/// The parts of an absolute address that the client's rules look at.
class Address {
public:
    /// Parses an absolute address; anything that is not one gives nothing.
    static std::optional<Address> parse(const std::string& text);
    /// True when the text begins with a scheme ("https:", "market:", "mailto:").
    static bool hasScheme(const std::string& text);
    /// Resolves a reference (absolute, or relative like a link) against a base address.
    static std::optional<std::string> resolve(const std::string& base,
                                              const std::string& reference);

    /// Lower-case scheme, such as "https".
    const std::string& scheme() const { return scheme_; }
    /// Lower-case host; an IPv6 host keeps its brackets ("[::1]").
    const std::string& host() const { return host_; }
    /// The whole address in its normalised form.
    const std::string& text() const { return text_; }

    /// True for localhost, 127.0.0.0/8 and [::1].
    bool isLoopback() const;

private:
    std::string scheme_;
    std::string host_;
    std::string text_;
};

}  // namespace platform::http
