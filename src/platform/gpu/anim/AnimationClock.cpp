/*
 * Advances a list of animatables and lets callbacks change that list, or destroy the clock, in the
 * middle of a walk. Removal first empties entries, and compact erases them once no advance is
 * running. The queries therefore count live entries and ignore emptied ones.
 */
#include "platform/gpu/anim/AnimationClock.h"

#include <algorithm>

#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

// A shared cell pointing to this clock; the destructor nulls it, and a running advance that holds
// a copy sees that.
AnimationClock::AnimationClock() : self_(std::make_shared<AnimationClock*>(this)) {}

AnimationClock::~AnimationClock() {
    *self_ = nullptr;
}

// Adding an object already present changes nothing, so it keeps its first group. The clock refuses
// itself because advancing it would recurse without end.
void AnimationClock::add(std::shared_ptr<Animatable> object, Group group) {
    if (!object || object.get() == this || contains(object.get()))
        return;
    const Animatable* address = object.get();
    // Display objects are held weakly, so the clock does not keep them alive; others are owned, as
    // a delayed call may have no other holder.
    if (dynamic_cast<const DisplayObject*>(address))
        entries_.push_back({nullptr, object, address, group});
    else
        entries_.push_back({std::move(object), {}, address, group});
}

void AnimationClock::remove(const Animatable* object) {
    removeIf([object](const Entry& e) { return e.address == object; });
}

bool AnimationClock::contains(const Animatable* object) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [object](const Entry& e) { return e.live() && e.address == object; });
}

std::shared_ptr<DelayedCall> AnimationClock::delayedCall(std::function<void()> call, double delay,
                                                         std::weak_ptr<void> owner, Group group) {
    auto d = std::make_shared<DelayedCall>(std::move(call), delay, std::move(owner));
    add(d, group);
    return d;
}

void AnimationClock::removeTweens(const std::weak_ptr<void>& target) {
    removeIf([&target](const Entry& e) {
        // Weakly held entries have a null kept pointer, for which the cast gives null, so they
        // never match.
        auto* t = dynamic_cast<const Tween*>(e.kept.get());
        return t && t->hasTarget(target);
    });
}

bool AnimationClock::containsTweens(const std::weak_ptr<void>& target) const {
    return std::any_of(entries_.begin(), entries_.end(), [&target](const Entry& e) {
        auto* t = dynamic_cast<const Tween*>(e.kept.get());
        return t && t->hasTarget(target);
    });
}

void AnimationClock::purge() {
    removeIf([](const Entry&) { return true; });
}

void AnimationClock::purgeGroup(Group group) {
    removeIf([group](const Entry& e) { return e.group == group; });
}

size_t AnimationClock::size() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live(); });
}

void AnimationClock::removeIf(const std::function<bool(const Entry&)>& pred) {
    // While advancing, entries are only emptied so that the running walk keeps its indices;
    // the pointers go after the walk.
    std::vector<std::shared_ptr<Animatable>> released;
    for (auto& e : entries_)
        if (e.live() && pred(e)) {
            // Moved out rather than destroyed here, so that destructors run after the loop and may
            // call back into the clock.
            released.push_back(std::move(e.kept));
            e.watched.reset();
        }
    if (!advancing_)
        compact();
}

void AnimationClock::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live(); });
}

void AnimationClock::advanceTime(double seconds) {
    if (seconds < 0)
        return;
    elapsedTime_ += seconds;
    // A callback may destroy this clock; the copy tells when.
    std::shared_ptr<AnimationClock*> alive = self_;
    // A counter rather than a flag, since a callback may advance this clock again; the outermost
    // walk alone compacts.
    ++advancing_;
    // Objects added during the walk wait for the next advance. Indices stay valid when such an
    // addition reallocates the list.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // Held for the call: the animatable may remove itself or purge the clock.
        std::shared_ptr<Animatable> object = entries_[i].get();
        if (!object)
            continue;
        object->advanceTime(seconds);
        // The clock is gone, so no member may be touched, not even the counter.
        if (!*alive)
            return;
        // The slot is checked again because the callback may have removed the object; if it was
        // also added again, its new entry is left alone.
        if (object->isFinished() && i < entries_.size() && entries_[i].get() == object) {
            entries_[i].kept.reset();
            entries_[i].watched.reset();
        }
    }
    --advancing_;
    if (!advancing_)
        compact();
}

}  // namespace platform::gpu
