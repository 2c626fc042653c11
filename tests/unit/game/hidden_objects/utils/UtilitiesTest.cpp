/*
 * Covers the list helpers, number helpers and Bezier maths the game shares. Where a result depends
 * on chance, the test seeds Random or replaces its source, which keeps runs repeatable. The list
 * tests use plain vectors as well as dynamic Values, whose comparison is loose about types. The
 * last test issues persistent numbers and reads them back from a store in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "fakes/TempFolder.h"

#include "game/hidden_objects/utils/ArrayUtils.h"
#include "game/hidden_objects/utils/BezierSegment.h"
#include "game/hidden_objects/utils/NumberUtils.h"
#include "platform/runtime/Folders.h"
#include "platform/storage/LocalStore.h"

using namespace hidden_objects::utils;
using platform::runtime::Random;

// The list is changed in place, the order of the rest is kept, and the number of removed items is
// returned.
TEST(ArrayUtils, RemoveItemRemovesEveryOccurrence) {
    std::vector<std::string> a{"x", "key", "key", "y", "key"};
    EXPECT_EQ(ArrayUtils::removeItem(a, std::string("key")), 3u);
    EXPECT_EQ(a, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ArrayUtils::removeItem(a, std::string("absent")), 0u);
}

TEST(ArrayUtils, RandomizeKeepsTheInputAndEveryElement) {
    Random::seed(3);
    for (std::vector<int> in : {std::vector<int>{}, {7}, {1, 2, 3, 4, 5, 6}}) {
        auto before = in;
        auto out = ArrayUtils::randomize(in);
        EXPECT_EQ(in, before);
        // Each input is already in ascending order, so a sorted result equal to it proves that
        // nothing was lost or doubled.
        std::sort(out.begin(), out.end());
        EXPECT_EQ(out, before);
    }
}

TEST(ArrayUtils, ShuffleMovesEveryElementAndRandomElementsRefusesTooFew) {
    Random::seed(5);
    std::vector<int> in{0, 1, 2, 3, 4, 5, 6, 7};
    auto out = ArrayUtils::shuffle(in);
    // shuffle promises more than randomize: no element may stay at its index. The values are all
    // different, so comparing them by position is enough.
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_NE(out[i], in[i]);
    EXPECT_EQ(ArrayUtils::getRandomElements(in, 3).size(), 3u);
    // Nine elements cannot be drawn from eight, and that throws instead of returning a shorter
    // list.
    EXPECT_THROW(ArrayUtils::getRandomElements(in, 9), std::length_error);
}

TEST(ArrayUtils, RecordLookups) {
    using platform::value::Value;
    Value a, b;
    a.set("name", "key");
    a.set("kind", "tool");
    b.set("name", "clock");
    b.set("kind", "tool");
    platform::value::List list{a, b};
    Value want;
    want.set("kind", "tool");
    want.set("name", "clock");
    // Every key has to match here, which only b does, whereas getItemsByAnyKey below also accepts
    // a for its shared kind.
    EXPECT_EQ(ArrayUtils::getItemByKeys(list, want), b);
    EXPECT_EQ(ArrayUtils::getItemsByAnyKey(list, want).size(), 2u);
    EXPECT_EQ(ArrayUtils::getValuesByKey(list, "name").size(), 2u);
    // A lookup that finds nothing returns a null Value.
    EXPECT_TRUE(ArrayUtils::getItemByKey(list, "name", Value("violin")).isNull());
}

TEST(NumberUtils, RandomIntegerWithinRangeCoversBothEnds) {
    // The range 0 to 1 is split into equal halves: 0.4999 still gives 0 and 0.5 gives 1. A range
    // of one number gives that number for any source.
    for (double r : {0.0, 0.4999, 0.5, 0.9999}) {
        Random::setSource([r] { return r; });
        EXPECT_EQ(NumberUtils::randomIntegerWithinRange(0, 1), r < 0.5 ? 0 : 1);
        EXPECT_EQ(NumberUtils::randomIntegerWithinRange(5, 5), 5);
    }
    // Random is shared, so the fixed source is taken out again before other code draws from it.
    Random::setSource(nullptr);
    // Rounds to the nearest multiple, with halves going up: 7 / 5 = 1.4 gives 5, and 7.5 / 5 = 1.5
    // gives 10.
    EXPECT_EQ(NumberUtils::round(7, 5), 5);
    EXPECT_EQ(NumberUtils::round(7.5, 5), 10);
    // A NaN step leaves the plain rounding up to a whole number, and 6 is one already.
    EXPECT_EQ(NumberUtils::ceil(6, std::nan("")), 6);
    EXPECT_EQ(NumberUtils::getFileExtension("a/b/Pic.PNG"), "png");
    EXPECT_TRUE(NumberUtils::isEven(-2));
    EXPECT_NE(NumberUtils::getUnique(), NumberUtils::getUnique());
}

TEST(BezierSegment, EndPointsAndStraightLines) {
    // All four points lie on y = 2x, so every point of the curve must too. Their x values are
    // evenly spaced, which makes x = 3t; x 1.5 is thus t 0.5, where y is 3.
    BezierSegment s({0, 0}, {1, 2}, {2, 4}, {3, 6});
    EXPECT_EQ(s.getValue(0), (platform::gpu::Point{0, 0}));
    EXPECT_EQ(s.getValue(1), (platform::gpu::Point{3, 6}));
    for (double t : {-0.5, 0.1, 0.33, 0.9, 1.4}) {
        auto p = s.getValue(t);
        EXPECT_NEAR(p.y, 2 * p.x, 1e-9) << t;
    }
    EXPECT_NEAR(s.getYForX(1.5), 3, 1e-9);
    EXPECT_EQ(BezierSegment::getQuadraticRoots(1, 0, -4), (std::vector<double>{-2, 2}));
    // The polynomial is (x - 1)(x - 2)(x - 3). The roots are sorted because the check should not
    // depend on the order in which they are returned.
    auto roots = BezierSegment::getCubicRoots(1, -6, 11, -6);
    std::sort(roots.begin(), roots.end());
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_NEAR(roots[0], 1, 1e-9);
    EXPECT_NEAR(roots[2], 3, 1e-9);
}

TEST(ArrayUtils, EqualsComparesLooselyAndLooksIntoNestedListsWhenRecursive) {
    using platform::value::List;
    using platform::value::Value;
    struct Case {
        List a, b;
        bool notOrdered, recursive, equal;
    };
    // Without the recursive flag, nested lists are not compared by content, so even {1} and {"1"}
    // inside a list differ. With it, the loose comparison and the notOrdered flag apply to the
    // nested lists too.
    const Case cases[] = {
        {{1, "a"}, {1.0, "a"}, false, false, true},
        {{1}, {"1"}, false, false, true},
        {{true}, {1}, false, false, true},
        {{""}, {0}, false, false, true},
        {{"x"}, {0}, false, false, false},
        {{Value()}, {Value()}, false, false, true},
        {{1, 2}, {1}, false, false, false},
        {{1, 2}, {2, 1}, false, false, false},
        {{1, 2}, {2, 1}, true, false, true},
        // Text order puts "10" before "9" in both lists.
        {{"b", 10, 9}, {9, 10, "b"}, true, false, true},
        {{List{1}}, {List{"1"}}, false, false, false},
        {{List{1}}, {List{"1"}}, false, true, true},
        {{List{1, 2}}, {List{2, 1}}, true, true, true},
        {{List{1, 2}}, {List{2, 1}}, false, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArrayUtils::equals(c.a, c.b, c.notOrdered, c.recursive), c.equal)
            << Value(c.a).toString() << " and " << Value(c.b).toString() << " unordered "
            << c.notOrdered << " recursive " << c.recursive;
}

TEST(ArrayUtils, LastMatchSearchesBackFromTheStartIndex) {
    const std::vector<int> list{1, 2, 1, 3};
    struct Case {
        int item;
        size_t from;
        int32_t index;
    };
    // The start index is included in the search, and one past the end means the whole list.
    // Searching for 3 from index 2 misses the one at index 3 and gives -1.
    for (const auto& c : {Case{1, SIZE_MAX, 2}, Case{1, 1, 0}, Case{1, 10, 2}, Case{1, 0, 0},
                          Case{3, 2, -1}, Case{3, 3, 3}, Case{4, SIZE_MAX, -1}})
        EXPECT_EQ(ArrayUtils::findLastMatchIndex(list, c.item, c.from), c.index)
            << c.item << " from " << c.from;
    EXPECT_EQ(ArrayUtils::findLastMatchIndex(std::vector<int>{}, 1), -1);
}

TEST(ArrayUtils, CloneCopiesDeeplyKeepingAliasesAndDroppingFunctions) {
    using platform::value::List;
    using platform::value::Value;
    Value record = Value::record("com.example.Thing");
    record.set("x", 1);
    const List source{1, "a", List{2, List{3}}, record,
                      Value(platform::value::Function([](const List&) { return Value(); }))};
    const List copy = ArrayUtils::clone(source);
    // The function keeps its slot as a null, so the copy has as many elements as the source and
    // the other indices still match.
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy[0], Value(1));
    EXPECT_EQ(copy[2], source[2]);
    EXPECT_EQ(copy[3].asRecord().classAlias, "com.example.Thing");
    EXPECT_EQ(copy[3]["x"], Value(1));
    EXPECT_TRUE(copy[4].isNull()) << "a function cannot be written out";
}

TEST(NumberUtils, RoundedTextsAndByteSizes) {
    struct Case {
        double n;
        int places;
        const char* text;
    };
    // Halves round towards positive infinity, so 2.5 gives 3 but -2.5 gives -2. Trailing zeros are
    // not added, and negative places round to the left of the point: -2 means hundreds.
    for (const auto& c : {Case{1.23456, 2, "1.23"}, Case{2.5, 0, "3"}, Case{-2.5, 0, "-2"},
                          Case{1.2, 3, "1.2"}, Case{1234.5678, -2, "1200"}})
        EXPECT_EQ(NumberUtils::roundToDecimalPlace(c.n, c.places), c.text) << c.n;
    // 1000 / 1024 = 0.9765625; 3.5 MB is 3670016 bytes.
    EXPECT_EQ(NumberUtils::kBfromB(1536), "1.5");
    EXPECT_EQ(NumberUtils::kBfromB(1000), "0.98");
    EXPECT_EQ(NumberUtils::kBfromB(1000, 0), "1");
    EXPECT_EQ(NumberUtils::MBfromB(3670016), "3.5");
    EXPECT_EQ(NumberUtils::MBfromB(1048576, 0), "1");
}

TEST(NumberUtils, PersistentUniqueNumbersAreSavedAfterEachIssue) {
    fakes::TempFolder dir;
    // The folders must be set before the first number is issued, so that the store ends up in the
    // temporary folder.
    platform::runtime::Folders::configure(dir / "app", dir / "storage", dir / "docs");
    const double first = NumberUtils::getUnique(true);
    const double second = NumberUtils::getUnique(true);
    EXPECT_NE(first, second);
    auto store = platform::storage::LocalStore::getLocal(NumberUtils::UNIQUE_IDS_STORE);
    ASSERT_NE(store, nullptr);
    const auto& ids = store->get("ids").list();
    // Guards the index size() - 2 below from wrapping. Only the last two entries are compared, so
    // earlier ones do not matter.
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[ids.size() - 2], platform::value::Value(first));
    EXPECT_EQ(ids.back(), platform::value::Value(second));
    EXPECT_TRUE(std::filesystem::exists(store->file())) << "flushed at once";
}
