/*
 * Checks how a server reply becomes weighted lists of ad networks and how one network is then
 * drawn from them. The first test calls the list builder directly, while the others feed whole
 * replies to read and look at the mode, the ready flag and the draws. Tests that draw seed the
 * random source first.
 */
#include "host/qmgamewrapper/adservices/NetworkWeights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Random.h"
#include "platform/value/Json.h"

namespace qmgamewrapper::adservices {
namespace {

using platform::value::Value;

Value json(const std::string& text) {
    auto v = platform::value::parseJson(text);
    EXPECT_TRUE(v) << text;
    return v.value_or(Value());
}

// "chartboost" and "default" are not in this set, yet the builder must drop the first and keep the
// second.
bool registered(const std::string& name) {
    static const std::set<std::string> names = {"admob", "heyzap", "vungle"};
    return names.count(name) > 0;
}

size_t count(const std::vector<std::string>& list, const std::string& name) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), name));
}

TEST(NetworkWeightsTest, AListHoldsEachUsableNameAsOftenAsItsWeight) {
    struct Case {
        const char* weights;
        std::vector<std::pair<std::string, size_t>> counts;
        // The length catches names that counts does not mention: had chartboost been kept with
        // weight 9, the second list would hold 12 entries, not 3.
        size_t length;
    };
    // A weight is capped at 100 and these fractions go up, so 250 gives 100 entries, 0.5 gives 1
    // and 2.5 gives 3. A missing, null, zero or negative weight gives none.
    const std::vector<Case> cases = {
        {R"([{"network":"admob","weight":250},{"network":"heyzap","weight":0.5}])",
         {{"admob", 100}, {"heyzap", 1}},
         101},
        {R"([{"network":"vungle","weight":2.5},{"network":"chartboost","weight":9}])",
         {{"vungle", 3}},
         3},
        {R"([{"network":"default","weight":2},{"network":"admob"},{"network":"heyzap","weight":null}])",
         {{"default", 2}},
         2},
        {R"([{"network":"admob","weight":-4},{"weight":5},{"network":"heyzap","weight":0}])",
         {},
         0},
    };
    for (const auto& c : cases) {
        const auto list = NetworkWeights::buildList(json(c.weights), registered);
        EXPECT_EQ(list.size(), c.length) << c.weights;
        for (const auto& [name, n] : c.counts)
            EXPECT_EQ(count(list, name), n) << c.weights << " " << name;
    }
}

TEST(NetworkWeightsTest, AReplyOfTheWrongShapeLeavesTheWeightsNotReady) {
    struct Case {
        const char* reply;
        std::optional<std::string> mode;
        bool ready;
    };
    // Absent lists still count as ready, but a malformed list or entry does not, although the mode
    // is kept. An unreadable mode leaves the initial "admob".
    const std::vector<Case> cases = {
        {R"({"network":"heyzap"})", "heyzap", true},
        {R"({})", std::nullopt, true},
        {R"({"network":"vungle","packageNetworkWeights":5})", "vungle", false},
        {R"({"network":"vungle","defaultNetworkWeights":[null]})", "vungle", false},
        {R"({"network":"vungle","defaultNetworkWeights":[{"network":"admob","weight":"3"}]})",
         "vungle", false},
        {R"({"network":7})", "admob", false},
        {R"([1,2])", "admob", false},
    };
    for (const auto& c : cases) {
        NetworkWeights w;
        EXPECT_EQ(w.read(json(c.reply), registered), c.ready) << c.reply;
        EXPECT_EQ(w.weightsReady, c.ready) << c.reply;
        EXPECT_EQ(w.networkMode, c.mode) << c.reply;
    }
}

TEST(NetworkWeightsTest, DrawsFollowTheListsInUse) {
    platform::runtime::Random::seed(3);
    NetworkWeights w;
    EXPECT_EQ(w.draw(), "admob");  // not ready: the mode

    w.read(
        json(R"({"network":"vungle","packageNetworkWeights":[{"network":"default","weight":4}]})"),
        registered);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.draw(), "default");

    // A new read replaces the old lists. A list that is present but empty draws nothing, whereas
    // absent lists fall back to the mode.
    w.read(json(R"({"network":"vungle","defaultNetworkWeights":[]})"), registered);
    EXPECT_EQ(w.draw(), std::nullopt);

    // With mode "all" the default list wins over the package list.
    NetworkWeights both;
    both.read(json(R"({"network":"all","packageNetworkWeights":[{"network":"default","weight":1}],
                      "defaultNetworkWeights":[{"network":"heyzap","weight":1}]})"),
              registered);
    EXPECT_EQ(both.draw(), "heyzap");

    NetworkWeights none;
    none.read(json(R"({"network":"all"})"), registered);
    EXPECT_EQ(none.draw(), "all");
}

TEST(NetworkWeightsTest, ADrawIsWeighted) {
    platform::runtime::Random::seed(11);
    NetworkWeights w;
    w.read(json(R"({"network":"admob","packageNetworkWeights":[{"network":"admob","weight":90},
                      {"network":"heyzap","weight":10}]})"),
           registered);
    int heyzap = 0;
    for (int i = 0; i < 2000; ++i)
        heyzap += w.draw() == "heyzap";
    // Weight 10 of 100 over 2000 draws gives about 200 hits, and the bounds leave 80 either way.
    EXPECT_GT(heyzap, 120);
    EXPECT_LT(heyzap, 280);
}

}  // namespace
}  // namespace qmgamewrapper::adservices
