/*
 * Pins down how a Value converts, copies, compares and is called. A reader that meets the wrong
 * kind gives a fallback, null or an empty list instead of failing.
 */
#include "platform/value/Value.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using platform::value::List;
using platform::value::Value;

TEST(Value, TruncatesRealsTowardZeroAndNaNToZero) {
    struct Case {
        double in;
        int32_t out;
    };
    for (auto c : {Case{2.9, 2}, Case{-2.9, -2}, Case{0.0, 0},
                   Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        EXPECT_EQ(Value(c.in).asInt(), c.out) << c.in;
    }
    EXPECT_EQ(Value(1e12).asInt(-1), -1) << "out of range gives the fallback";
}

TEST(Value, LenientReadersGiveFallbacks) {
    Value text("12");
    // Text is not parsed as a number, so "12" gives the fallback 7.
    EXPECT_EQ(text.asInt(7), 7);
    EXPECT_EQ(Value(3).asText("x"), "x");
    EXPECT_FALSE(Value().asBool());
    EXPECT_TRUE(Value()["missing"].isNull());
    EXPECT_TRUE(Value(5)["field"].isNull());
    EXPECT_TRUE(Value(5).list().empty());
}

TEST(Value, CopiesDoNotShareEdits) {
    Value a = Value::record("com.example.Thing");
    a.set("n", 1);
    Value b = a;
    // An edit to the copy must not reach the original, although the copy does take over the class
    // alias.
    b.set("n", 2);
    EXPECT_EQ(a["n"].asInt(), 1);
    EXPECT_EQ(b["n"].asInt(), 2);
    EXPECT_EQ(b.asRecord().classAlias, "com.example.Thing");

    Value l(List{Value(1)});
    Value m = l;
    m.mutableList().push_back(Value(2));
    EXPECT_EQ(l.list().size(), 1u);
    EXPECT_EQ(m.list().size(), 2u);
}

TEST(Value, NumbersCompareAcrossIntegerAndReal) {
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_NE(Value(3), Value("3"));
    // The largest unsigned 32-bit number is beyond a signed one, and must stay 4294967295 instead
    // of wrapping to -1.
    EXPECT_EQ(Value(uint32_t{0xffffffff}).asNumber(), 4294967295.0);
}

TEST(Value, FunctionsAreCalledWithArguments) {
    Value f(platform::value::Function(
        [](const List& args) { return Value(args.at(0).asInt() + args.at(1).asInt()); }));
    EXPECT_EQ(f.call({Value(2), Value(3)}).asInt(), 5);
    EXPECT_TRUE(Value(1).call().isNull());
}
