/*
 * Checks the JSON reader and writer against trees of Value: what survives a round trip, which kind
 * a number gets, and how malformed or too deeply nested input is refused. The flag given to both
 * sides decides whether a record's class alias is carried in the text under the key __class.
 */
#include "platform/value/Json.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace platform::value;

TEST(Json, RoundTripsNestedValuesWithAliases) {
    Value rec = Value::record("com.example.LevelVO");
    rec.set("index", 3);
    rec.set("score", 2.5);
    rec.set("name", "x");
    rec.set("locked", true);
    Value list(List{rec, Value(), Value(List{Value(1)})});

    auto text = writeJson(list, true);
    auto back = parseJson(text, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);

    // Read without aliases, the same text leaves __class as an ordinary field and the record's
    // alias empty.
    auto untagged = parseJson(text, false);
    ASSERT_TRUE(untagged);
    EXPECT_EQ(untagged->list()[0].asRecord().classAlias, "");
    EXPECT_EQ(untagged->list()[0]["__class"].asText(), "com.example.LevelVO");
}

TEST(Json, NumbersKeepTheirKind) {
    // 10000000000 does not fit 32 bits and becomes a real, while -2147483648 is the lowest 32-bit
    // integer and just fits.
    auto v = parseJson(R"({"a": 1, "b": 1.5, "c": 10000000000, "d": -2147483648})");
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)["a"].type(), Value::Type::Integer);
    EXPECT_EQ((*v)["b"].type(), Value::Type::Real);
    EXPECT_EQ((*v)["c"].type(), Value::Type::Real);
    EXPECT_EQ((*v)["d"].asInt(), -2147483647 - 1);
}

TEST(Json, MalformedTextIsRefused) {
    std::string error;
    for (const char* bad : {"", "{", "[1,", "{\"a\":}", "\xff\xfe"}) {
        EXPECT_FALSE(parseJson(bad, false, &error)) << bad;
    }
    EXPECT_FALSE(error.empty());
}

TEST(Json, NonFiniteAndFunctionsBecomeNull) {
    Value rec;
    rec.set("nan", std::nan(""));
    rec.set("f", Function([](const List&) { return Value(); }));
    // Keys come out in sorted order, f before nan, though nan was set first.
    EXPECT_EQ(writeJson(rec), R"({"f":null,"nan":null})");
}

TEST(Json, NestingPastTheLimitIsRefusedBothWays) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Like the long run of opening brackets below, this text is never closed. Both must still give
    // the depth message, so the limit has to be met before the missing ends are noticed.
    std::string records;
    for (int i = 0; i < 200000; ++i)
        records += "{\"a\":";
    std::string error;
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth), false, &error));
    for (const std::string& deep :
         {nested(kMaxJsonDepth + 1), nested(1000000), std::string(1000000, '['), records,
          "{\"a\":" + nested(kMaxJsonDepth) + "}"}) {
        error.clear();
        EXPECT_FALSE(parseJson(deep, true, &error)) << deep.size();
        EXPECT_EQ(error, "JSON nested deeper than 512 levels") << deep.size();
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(parseJson("[\"" + std::string(100000, '[') + "\\\"\"]"));

    // The empty list is the first level and the loop wraps it kMaxJsonDepth times, making one
    // level too many. Its only element is exactly at the limit and can be written.
    Value deep = List{};
    for (int i = 0; i < kMaxJsonDepth; ++i)
        deep = Value(List{deep});
    EXPECT_THROW(writeJson(deep), JsonDepthError);
    EXPECT_NO_THROW(writeJson(deep.list()[0]));
}

TEST(Json, UserKeysNamedLikeTheAliasKeyRoundTripUnchanged) {
    Value rec = Value::record("com.example.LevelVO");
    // This record has both a real alias and a field with the alias key's name, and neither may
    // overwrite the other. The other names differ from it by an underscore or a prefix, to catch a
    // mix-up between near neighbours.
    rec.set("__class", "mine");
    rec.set("___class", 7);
    rec.set("_class", true);
    rec.set("x__class", "y");
    Value untagged;
    untagged.set("__class", "not an alias");
    Value both(List{rec, untagged});

    auto back = parseJson(writeJson(both, true), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, both);
    EXPECT_EQ(back->list()[1].asRecord().classAlias, "");
}

TEST(Json, WrittenTextIsTheLibrarysCompactFormOfTheTree) {
    Value aliased = Value::record("com.example.LevelVO");
    aliased.set("__a", 1);
    aliased.set("__class", "mine");
    aliased.set("___class", 2);
    aliased.set("index", 3);
    Value untagged;
    untagged.set("__class", "user");
    untagged.set("_a", List{});
    untagged.set("", Value::record());
    // The values sit at the edges of formatting: 32-bit limits, whole reals, negative zero,
    // infinity, control characters and broken UTF-8. One literal is split in two because a hex
    // escape would otherwise take in the letters d and e that follow.
    const std::vector<Value> values = {
        Value(),
        Value(true),
        Value(0),
        Value(-2147483647 - 1),
        Value(2147483647),
        Value(0.1),
        Value(3.0),
        Value(-0.0),
        Value(1e300),
        Value(-2.5e-7),
        Value(1e15),
        Value(123456789012.0),
        Value(std::numeric_limits<double>::infinity()),
        Value(""),
        Value("plain text 123"),
        Value("quote \" and back\\slash"),
        Value("\n\t\x01\x1f\x7f"),
        Value("\xc3\xbcnic\xc3\xb8"
              "de"),
        Value("bad \xff\xfe utf-8 and a cut \xc3"),
        Value(List{Value(1), Value("a"), Value(List{}), Value::record()}),
        aliased,
        untagged,
        Value(List{aliased, untagged}),
    };
    for (bool keepAliases : {false, true}) {
        for (const Value& v : values) {
            // The reference text has no indent, keeps non-ASCII characters as they are and
            // replaces invalid UTF-8 instead of throwing.
            EXPECT_EQ(writeJson(v, keepAliases),
                      toJson(v, keepAliases)
                          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                << v.toString() << (keepAliases ? " with aliases" : "");
        }
    }
}
