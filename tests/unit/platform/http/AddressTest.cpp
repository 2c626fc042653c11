/*
 * Checks address parsing, scheme detection and link resolution, then the policy that decides which
 * addresses may be requested. Parsing and resolving are compared with exact strings. The policy is
 * run over a table, where a refusal() without a value means that the address is allowed.
 */
#include "platform/http/Address.h"
#include "platform/http/AddressPolicy.h"

#include <gtest/gtest.h>

using namespace platform::http;

TEST(Address, ParsesSchemeAndHostInLowerCase) {
    auto a = Address::parse("HTTPS://Example.COM:8443/Path?q=1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->scheme(), "https");
    EXPECT_EQ(a->host(), "example.com");
    auto m = Address::parse("market://details?id=abc");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->scheme(), "market");
    EXPECT_FALSE(Address::parse("no scheme here"));
    EXPECT_FALSE(Address::parse(""));
}

TEST(Address, TellsAddressesWithASchemeFromRelativeOnes) {
    // The last entry has nothing after its colon and "mailto:x@y" has no slashes, so neither a
    // host nor a path is needed for a scheme to count.
    for (const char* absolute : {"https://a/", "market://details?id=abc", "mailto:x@y", "a+b.c-d:"})
        EXPECT_TRUE(Address::hasScheme(absolute)) << absolute;
    // A colon alone does not make a scheme: "1abc" starts with a digit, ":x" has nothing before
    // the colon, and in "/x:y" and "?q=a:b" it comes after a character no scheme may hold.
    for (const char* relative : {"page.html", "/x:y", "?q=a:b", "1abc:x", ":x", ""})
        EXPECT_FALSE(Address::hasScheme(relative)) << relative;
}

TEST(Address, ResolvesLinksAgainstABase) {
    EXPECT_EQ(Address::resolve("http://127.0.0.1:8080/a/b.html", "c.html"),
              "http://127.0.0.1:8080/a/c.html");
    EXPECT_EQ(Address::resolve("http://127.0.0.1:8080/a/b.html", "/x?y=1"),
              "http://127.0.0.1:8080/x?y=1");
    EXPECT_EQ(Address::resolve("http://127.0.0.1/a", "https://example.com/"),
              "https://example.com/");
}

TEST(AddressPolicy, HttpsAlwaysPlainHttpOnlyOnLoopback) {
    struct Case {
        std::string address;
        bool allowed;
    };
    for (const auto& c : std::vector<Case>{
             {"https://example.com/", true},
             {"https://10.0.0.1/", true},
             {"http://127.0.0.1:8080/", true},
             {"http://127.255.1.2/", true},
             {"http://localhost/", true},
             {"http://LOCALHOST:1/", true},
             {"http://[::1]:9000/", true},
             {"http://example.com/", false},
             {"http://128.0.0.1/", false},
             {"http://0.0.0.0/", false},
             {"http://[::ffff:127.0.0.1]/", false},
             {"http://127.0.0.1.example.com/", false},
             {"http://localhost.example.com/", false},
             {"http://wrapper.close", false},
             {"ftp://127.0.0.1/", false},
             {"file:///etc/hosts", false},
             {"wrapper://close/", false},
             {"mailto:someone@example.com", false},
             {"", false},
         }) {
        EXPECT_EQ(!AddressPolicy::refusal(c.address).has_value(), c.allowed) << c.address;
    }
}
