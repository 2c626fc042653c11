/*
 * Maps progress from 0 to 1 onto eased progress through curves looked up by name. The table is
 * built on first use and shared by lookup and registration, and a registered name replaces the
 * curve it had. The in-out and out-in curves are joined from two simple ones.
 */
#include "platform/gpu/Easing.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/runtime/Log.h"

namespace platform::gpu {

namespace {

constexpr double kBack = 1.70158;
constexpr double kElasticPeriod = 0.3;

double easeIn(double r) {
    return r * r * r;
}
double easeOut(double r) {
    double inv = r - 1;
    return inv * inv * inv + 1;
}
double easeInBack(double r) {
    // Dips below 0 before rising: at 0.5 it gives about -0.088. The out curve mirrors it and
    // overshoots to about 1.088 there.
    return r * r * ((kBack + 1) * r - kBack);
}
double easeOutBack(double r) {
    double inv = r - 1;
    return inv * inv * ((kBack + 1) * inv + kBack) + 1;
}
double easeInElastic(double r) {
    // The formula misses 0 at the start by about 0.0005, so the ends are returned exactly.
    if (r == 0 || r == 1)
        return r;
    double inv = r - 1;
    double s = kElasticPeriod / 4;
    return -std::pow(2, 10 * inv) * std::sin((inv - s) * 2 * std::numbers::pi / kElasticPeriod);
}
double easeOutElastic(double r) {
    if (r == 0 || r == 1)
        return r;
    double s = kElasticPeriod / 4;
    return std::pow(2, -10 * r) * std::sin((r - s) * 2 * std::numbers::pi / kElasticPeriod) + 1;
}
double easeOutBounce(double r) {
    constexpr double s = 7.5625, p = 2.75;
    // Four parabolas that touch 1 where they meet; the later three bottom out at 0.75, 0.9375 and
    // 0.984375, so the bounces shrink.
    if (r < 1 / p)
        return s * r * r;
    if (r < 2 / p) {
        r -= 1.5 / p;
        return s * r * r + 0.75;
    }
    if (r < 2.5 / p) {
        r -= 2.25 / p;
        return s * r * r + 0.9375;
    }
    r -= 2.625 / p;
    return s * r * r + 0.984375;
}
double easeInBounce(double r) {
    // The out curve reversed in both time and value.
    return 1 - easeOutBounce(1 - r);
}

/// The first curve over the first half, the second over the second.
Transition combined(double (*first)(double), double (*second)(double)) {
    return [first, second](double r) {
        // With easeIn and easeOut, 0.25 gives 0.0625 and 0.75 gives 0.9375. The halves meet at 0.5
        // because the curves run from 0 to 1.
        return r < 0.5 ? 0.5 * first(r * 2) : 0.5 * second(r * 2 - 1) + 0.5;
    };
}

std::map<std::string, Transition>& registry() {
    static std::map<std::string, Transition> table{
        {Easing::LINEAR, [](double r) { return r; }},
        {Easing::EASE_IN, easeIn},
        {Easing::EASE_OUT, easeOut},
        {Easing::EASE_IN_OUT, combined(easeIn, easeOut)},
        {Easing::EASE_OUT_IN, combined(easeOut, easeIn)},
        {Easing::EASE_IN_BACK, easeInBack},
        {Easing::EASE_OUT_BACK, easeOutBack},
        {Easing::EASE_IN_OUT_BACK, combined(easeInBack, easeOutBack)},
        {Easing::EASE_OUT_IN_BACK, combined(easeOutBack, easeInBack)},
        {Easing::EASE_IN_ELASTIC, easeInElastic},
        {Easing::EASE_OUT_ELASTIC, easeOutElastic},
        {Easing::EASE_IN_OUT_ELASTIC, combined(easeInElastic, easeOutElastic)},
        {Easing::EASE_OUT_IN_ELASTIC, combined(easeOutElastic, easeInElastic)},
        {Easing::EASE_IN_BOUNCE, easeInBounce},
        {Easing::EASE_OUT_BOUNCE, easeOutBounce},
        {Easing::EASE_IN_OUT_BOUNCE, combined(easeInBounce, easeOutBounce)},
        {Easing::EASE_OUT_IN_BOUNCE, combined(easeOutBounce, easeInBounce)},
    };
    return table;
}

}  // namespace

Transition Easing::get(const std::string& name) {
    auto& table = registry();
    if (auto it = table.find(name); it != table.end())
        return it->second;
    runtime::Log::debug("Easing: unknown transition \"" + name + "\"; using linear");
    // Entries are never removed, so at() finds this one; if LINEAR was registered again, the
    // replacement is used.
    return table.at(LINEAR);
}

void Easing::registerTransition(const std::string& name, Transition transition) {
    // An empty function is ignored, which keeps every curve that get returns callable.
    if (transition)
        registry()[name] = std::move(transition);
}

}  // namespace platform::gpu
