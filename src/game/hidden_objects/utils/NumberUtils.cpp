/*
 * Offers number helpers that build on one another. The interval functions divide by the interval,
 * round to a whole number and multiply back; random rests on floor, getUnique on random, and the
 * byte conversions on roundToDecimalPlace. The list of issued numbers is the only state kept here
 * between calls.
 */
#include "game/hidden_objects/utils/NumberUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "game/hidden_objects/utils/IntConversion.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RunLoop.h"
#include "platform/storage/LocalStore.h"

namespace hidden_objects::utils {

using platform::runtime::Random;

namespace {
double interval(double i) {
    return std::isnan(i) ? 1 : i;
}
}  // namespace

int32_t NumberUtils::randomIntegerWithinRange(int32_t min, int32_t max) {
    // The range is widened by one before flooring so that max gets the same share as the others:
    // for 1 to 6, a draw of 0.99 gives floor(6.94) = 6. The sum is done in double because max -
    // min can overflow an int32_t.
    return static_cast<int32_t>(
        std::floor(Random::next() * (1.0 + static_cast<double>(max) - min) + min));
}

double NumberUtils::getRadiansBetweenPoints(const platform::gpu::Point& p1,
                                            const platform::gpu::Point& p2) {
    return std::atan2(p2.y - p1.y, p2.x - p1.x);
}

double NumberUtils::toDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double NumberUtils::getDegreesBetweenPoints(const platform::gpu::Point& p1,
                                            const platform::gpu::Point& p2) {
    return toDegrees(getRadiansBetweenPoints(p1, p2));
}

std::string NumberUtils::getFileExtension(const std::string& url) {
    auto dot = url.rfind('.');
    std::string ext = dot == std::string::npos ? url : url.substr(dot + 1);
    // tolower is defined only for unsigned char values and EOF, and a plain char may be negative.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool NumberUtils::isEven(double nu) {
    return (toInt32(nu) & 1) == 0;
}

double NumberUtils::round(double n, double i) {
    i = interval(i);
    // Ties go upwards, also below zero: with an interval of 5, 7.5 gives 10 and -7.5 gives -5.
    return std::floor(n / i + 0.5) * i;
}

double NumberUtils::floor(double n, double i) {
    i = interval(i);
    return std::floor(n / i) * i;
}

double NumberUtils::ceil(double n, double i) {
    i = interval(i);
    return std::ceil(n / i) * i;
}

double NumberUtils::random(double lo, double hi, double i) {
    i = interval(i);
    if (std::isnan(hi))
        hi = 0;
    if (lo > hi)
        std::swap(lo, hi);
    // Adding one interval to the span gives the top value its share: for 0 to 10 by 5, the value
    // stays below 15 and floors to 0, 5 or 10.
    return floor(Random::next() * (hi - lo + i) + lo, i);
}

std::string NumberUtils::roundToDecimalPlace(double nu, int nuOfPlaceToRoundTo) {
    const double scale = std::pow(10.0, nuOfPlaceToRoundTo);
    const double rounded = std::floor(nu * scale + 0.5) / scale;
    char buffer[40];
    // This format drops trailing zeros, so 2.50 is written as 2.5.
    std::snprintf(buffer, sizeof buffer, "%.15g", rounded);
    return buffer;
}

std::string NumberUtils::kBfromB(double nuOfBytes, int roundTo) {
    return roundToDecimalPlace(nuOfBytes / 1024, roundTo);
}

std::string NumberUtils::MBfromB(double nuOfBytes, int roundTo) {
    return roundToDecimalPlace(nuOfBytes / 1048576, roundTo);
}

double NumberUtils::getUnique(bool bPersistent) {
    auto* loop = platform::runtime::RunLoop::current();
    double now = loop ? loop->now() : 0;
    double id = now;
    // Each draw lies in [now, 2 now]; a clock at 0 would give 0 forever, so the floor is 1.
    double base = std::max(1.0, now);
    // The clock value is tried first, then random draws. With the clock at 0 the first number is 0
    // and the next two are 1 and 2; once those are taken, the attempt number added after 1000
    // tries lifts the candidate to 1002 or more, which ends the search.
    for (int attempt = 0; std::count(_aUniqueIDs.begin(), _aUniqueIDs.end(), id) > 0; ++attempt)
        id = random(base, 2 * base) + (attempt > 1000 ? attempt : 0);
    _aUniqueIDs.push_back(id);
    if (bPersistent) {
        if (auto store = platform::storage::LocalStore::getLocal(UNIQUE_IDS_STORE)) {
            // The whole list is written each time, including numbers issued earlier without
            // bPersistent.
            platform::value::List ids(_aUniqueIDs.begin(), _aUniqueIDs.end());
            store->set("ids", platform::value::Value(std::move(ids)));
            store->flush();
        }
    }
    return id;
}

}  // namespace hidden_objects::utils
