/*
 * Keeps one shared table from transition names to curves, seeded with the linear, cubic, back,
 * elastic and bounce families. Lookups hand out copies, so replacing a name later does not change
 * a curve that a caller already holds.
 */
#include "platform/gpu/anim/Easing.h"

#include <map>

#include "platform/runtime/Log.h"
#include "platform/tween/Ease.h"

namespace platform::gpu {

namespace {

/// The first curve over the first half, the second over the second.
Transition combined(double (*first)(double), double (*second)(double)) {
    // Each curve runs over its full 0 to 1 and is scaled to half the height. At r = 0.75 the
    // second curve is read at 0.5, and its result is halved and raised by 0.5.
    return [first, second](double r) {
        return r < 0.5 ? 0.5 * first(r * 2) : 0.5 * second(r * 2 - 1) + 0.5;
    };
}

std::map<std::string, Transition>& registry() {
    // Built on first use, so lookups and registrations do not depend on the order of static
    // initialization.
    static std::map<std::string, Transition> table{
        {Easing::LINEAR, [](double r) { return r; }},
        {Easing::EASE_IN, tween::Ease::cubicIn},
        {Easing::EASE_OUT, tween::Ease::cubicOut},
        {Easing::EASE_IN_OUT, combined(tween::Ease::cubicIn, tween::Ease::cubicOut)},
        {Easing::EASE_OUT_IN, combined(tween::Ease::cubicOut, tween::Ease::cubicIn)},
        {Easing::EASE_IN_BACK, tween::Ease::backIn},
        {Easing::EASE_OUT_BACK, tween::Ease::backOut},
        {Easing::EASE_IN_OUT_BACK, combined(tween::Ease::backIn, tween::Ease::backOut)},
        {Easing::EASE_OUT_IN_BACK, combined(tween::Ease::backOut, tween::Ease::backIn)},
        {Easing::EASE_IN_ELASTIC, tween::Ease::elasticIn},
        {Easing::EASE_OUT_ELASTIC, tween::Ease::elasticOut},
        {Easing::EASE_IN_OUT_ELASTIC, combined(tween::Ease::elasticIn, tween::Ease::elasticOut)},
        {Easing::EASE_OUT_IN_ELASTIC, combined(tween::Ease::elasticOut, tween::Ease::elasticIn)},
        {Easing::EASE_IN_BOUNCE, tween::Ease::bounceIn},
        {Easing::EASE_OUT_BOUNCE, tween::Ease::bounceOut},
        {Easing::EASE_IN_OUT_BOUNCE, combined(tween::Ease::bounceIn, tween::Ease::bounceOut)},
        {Easing::EASE_OUT_IN_BOUNCE, combined(tween::Ease::bounceOut, tween::Ease::bounceIn)},
    };
    return table;
}

}  // namespace

Transition Easing::get(const std::string& name) {
    auto& table = registry();
    if (auto it = table.find(name); it != table.end())
        return it->second;
    runtime::Log::debug("Easing: unknown transition \"" + name + "\"; using linear");
    // Finds the seeded entry, since nothing here erases names; replacing "linear" also changes
    // this fallback.
    return table.at(LINEAR);
}

void Easing::registerTransition(const std::string& name, Transition transition) {
    // An empty function is ignored, because calling one later would throw.
    if (transition)
        registry()[name] = std::move(transition);
}

}  // namespace platform::gpu
