/*
 * Deals the line for each spin and prices it. getRandomResult goes first by the lifetime count and
 * then by one random draw, and picks between a losing line, three alike and a line with wild
 * symbols. Both wild and losing lines start from randomNullResult. payFor prices a line by itself,
 * so isWinningResult has to agree with it on what wins.
 */
#include <algorithm>

#include "game/hidden_objects/screens/SlotMachine.h"
#include "platform/runtime/Random.h"

namespace hidden_objects::screens {

using platform::runtime::Random;

namespace {

constexpr const char* kWild = "first";
const std::vector<std::string> kPlain = {"second", "third", "fourth"};
// The first lifetime spins: two losses, then three "third".
constexpr int32_t kFixedSpins = 3;
// Upper bounds for one draw, not separate chances: up to 0.45 gives three alike, up to 0.95 wild
// symbols, so 45, 50 and 5 percent with the losing rest.
constexpr double kThreeOfAKind = 0.45;
constexpr double kWildCard = 0.95;

}  // namespace

SlotMachine::Result SlotMachine::pureRandomResultUsing(const std::vector<std::string>& names) {
    Result r;
    for (auto& name : r)
        name = names[size_t(Random::nextInt(int32_t(names.size())))];
    return r;
}

bool SlotMachine::isWinningResult(const Result& result) {
    return std::count(result.begin(), result.end(), kWild) > 0 ||
           (result[0] == result[1] && result[1] == result[2]);
}

SlotMachine::Result SlotMachine::randomNullResult() {
    // One draw among the losing lines, as likely each as drawing three names again until
    // they lose, and bounded whatever the random source gives.
    std::vector<Result> losing;
    // Of the 27 lines of plain symbols 3 are three alike, so 24 remain and the list is never
    // empty.
    for (const auto& a : kPlain)
        for (const auto& b : kPlain)
            for (const auto& c : kPlain)
                if (!isWinningResult({a, b, c}))
                    losing.push_back({a, b, c});
    return losing[size_t(Random::nextInt(int32_t(losing.size())))];
}

SlotMachine::Result SlotMachine::randomWinningResult() {
    const auto& name = kPlain[size_t(Random::nextInt(int32_t(kPlain.size())))];
    return {name, name, name};
}

SlotMachine::Result SlotMachine::randomWildCardResult() {
    // One to three wilds. A line has three places, so the list of free ones below can't run out.
    // The base line loses, so only the wilds pay: 10, 20 or 30.
    const int wilds = 1 + Random::nextInt(3);
    Result r = randomNullResult();
    for (int k = 0; k < wilds; ++k) {
        // A position drawn among those still without the wild symbol.
        std::vector<size_t> free;
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i] != kWild)
                free.push_back(i);
        r[free[size_t(Random::nextInt(int32_t(free.size())))]] = kWild;
    }
    return r;
}

SlotMachine::Result SlotMachine::getRandomResult(int32_t totalSpins) {
    if (totalSpins < kFixedSpins - 1)
        return randomNullResult();
    if (totalSpins == kFixedSpins - 1)
        return {"third", "third", "third"};
    const double r = Random::next();
    if (r <= kThreeOfAKind)
        return randomWinningResult();
    if (r <= kWildCard)
        return randomWildCardResult();
    return randomNullResult();
}

// A wild pays for itself and doesn't complete a set: second, second, first pays 10, not 20.
int32_t SlotMachine::payFor(const Result& line) {
    if (line[0] == line[1] && line[1] == line[2]) {
        if (line[0] == kWild)
            return 3 * first;
        if (line[0] == "second")
            return second;
        if (line[0] == "third")
            return third;
        if (line[0] == "fourth")
            return fourth;
        return none;
    }
    return int32_t(std::count(line.begin(), line.end(), kWild)) * first;
}

}  // namespace hidden_objects::screens
