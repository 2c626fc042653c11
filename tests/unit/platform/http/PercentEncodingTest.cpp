/*
 * Fixes the exact output of percent and form encoding and checks that decoding gives the input
 * back. Broken escapes, NUL bytes, plus signs, repeated names and empty pairs are pinned too.
 */
#include "platform/http/PercentEncoding.h"

#include <gtest/gtest.h>

using namespace platform::http;

TEST(PercentEncoding, EncodesEverythingButUnreservedCharacters) {
    struct Case {
        std::string plain, encoded;
    };
    for (const auto& c : std::vector<Case>{
             {"abcXYZ019-._~", "abcXYZ019-._~"},
             {"a b", "a%20b"},
             {"details?id=abc&x=1", "details%3Fid%3Dabc%26x%3D1"},
             {"\xC3\xA9", "%C3%A9"},
             {"/+%", "%2F%2B%25"},
             {"", ""},
         }) {
        EXPECT_EQ(percentEncode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(percentDecode(c.encoded), c.plain) << c.encoded;
    }
}

TEST(PercentEncoding, DecodingKeepsBrokenSequencesAndNulBytes) {
    EXPECT_EQ(percentDecode("100%"), "100%");
    // A percent sign without two hex digits after it stays as written, and decoding goes on behind
    // it.
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
    EXPECT_EQ(percentDecode("a%00b"), std::string("a\0b", 3));
    // A plus is only a space in form encoding.
    EXPECT_EQ(percentDecode("a+b"), "a+b");
}

TEST(PercentEncoding, FormEncodingRoundTripsInOrderWithRepeats) {
    Variables vars{{"game_id", "abc"}, {"data", "market://details?id=a&b"}, {"k", ""}, {"k", "2"}};
    std::string form = encodeForm(vars);
    EXPECT_EQ(form, "game_id=abc&data=market%3A%2F%2Fdetails%3Fid%3Da%26b&k=&k=2");
    EXPECT_EQ(decodeForm(form), vars);
}

TEST(PercentEncoding, FormDecodingReadsPlusAsSpaceAndSkipsEmptyPairs) {
    // Empty pieces between ampersands vanish, but "flag" yields an empty value and "=v" an empty
    // name.
    EXPECT_EQ(decodeForm("a=x+y&&flag&=v&"), (Variables{{"a", "x y"}, {"flag", ""}, {"", "v"}}));
    EXPECT_TRUE(decodeForm("").empty());
}
