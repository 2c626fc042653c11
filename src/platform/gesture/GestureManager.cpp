/*
 * Routes a stage's touches to the gesture recognisers watching its objects. forStage finds or
 * makes the stage's manager, whose listener passes touch events to onTouch. There, touches that
 * vanished are cancelled first, then the changed touch is sent on by its phase. A beginning touch
 * fixes its recipients in owners_; moves read that entry, while an end or a cancel takes it out.
 * Both entries_ and owners_ hold recognisers weakly, and delivery works on locked copies, so a
 * handler may drop a recogniser midway.
 */
#include "platform/gesture/GestureManager.h"

#include <algorithm>

#include "platform/gesture/Recogniser.h"
#include "platform/gpu/display/Stage.h"
#include "platform/gpu/touch/TouchEvent.h"
#include "platform/runtime/Log.h"

namespace platform::gesture {

namespace {

// Held weakly: a manager lives as long as a recogniser it feeds.
std::vector<std::weak_ptr<GestureManager>>& managers() {
    static std::vector<std::weak_ptr<GestureManager>> all;
    return all;
}

std::vector<std::shared_ptr<Recogniser>> lock(const std::vector<std::weak_ptr<Recogniser>>& list) {
    std::vector<std::shared_ptr<Recogniser>> live;
    for (auto& weak : list)
        if (auto r = weak.lock())
            live.push_back(std::move(r));
    return live;
}

// Picks the first touch that began, moved or ended. Null means the event holds only touches in
// other phases, and nothing is delivered.
const gpu::Touch* changedTouch(const gpu::TouchEvent& event) {
    for (const gpu::Touch& t : event.touches())
        if (t.phase == gpu::TouchPhase::Began || t.phase == gpu::TouchPhase::Moved ||
            t.phase == gpu::TouchPhase::Ended)
            return &t;
    return nullptr;
}

}  // namespace

std::shared_ptr<GestureManager> GestureManager::forStage(gpu::Stage& stage) {
    // The manager finds its stage again through a weak pointer, which would be empty here.
    if (stage.weak_from_this().expired()) {
        runtime::Log::debug("gesture: a stage not held by a shared pointer gets no gestures");
        return nullptr;
    }
    auto& all = managers();
    // A stage that is gone leaves a disconnected manager.
    std::erase_if(all, [](auto& weak) {
        auto m = weak.lock();
        return !m || !m->connected();
    });
    for (auto& weak : all)
        if (auto m = weak.lock(); m->stage_.lock().get() == &stage)
            return m;
    std::shared_ptr<GestureManager> m(new GestureManager(stage));
    // Held for the delivery: a recogniser let go of in its handler may take the manager along.
    std::weak_ptr<GestureManager> weak = m;
    m->listener_ = stage.addEventListener(gpu::TouchEvent::TOUCH, [weak](events::Event& e) {
        if (auto self = weak.lock())
            self->onTouch(static_cast<const gpu::TouchEvent&>(e));
    });
    all.push_back(m);
    return m;
}

GestureManager::GestureManager(gpu::Stage& stage) : stage_(stage.weak_from_this()) {}

GestureManager::~GestureManager() {
    listener_.remove();
}

void GestureManager::add(const std::shared_ptr<Recogniser>& recogniser) {
    // Adding a recogniser twice leaves one entry, so it gets each touch once.
    remove(recogniser.get());
    entries_.push_back({recogniser.get(), recogniser});
}

void GestureManager::remove(const Recogniser* recogniser) {
    // Matched by raw address, because a recogniser calls this from its destructor, when its weak
    // pointers have already expired.
    std::erase_if(entries_, [recogniser](auto& e) { return e.key == recogniser; });
    for (auto& [id, owners] : owners_)
        std::erase_if(owners, [recogniser](auto& w) {
            auto r = w.lock();
            return !r || r.get() == recogniser;
        });
}

size_t GestureManager::size() {
    prune();
    return entries_.size();
}

void GestureManager::prune() {
    std::erase_if(entries_, [](auto& e) { return e.recogniser.expired(); });
}

void GestureManager::onTouch(const gpu::TouchEvent& event) {
    // Comes first so that recognisers forget lost touches before they see the new one.
    cancelVanished(event);
    const gpu::Touch* touch = changedTouch(event);
    if (!touch)
        return;
    // A copy: handlers may change the stage's touches while we deliver.
    gpu::Touch changed = *touch;
    switch (changed.phase) {
        case gpu::TouchPhase::Began:
            began(changed);
            break;
        case gpu::TouchPhase::Moved:
            moved(changed);
            break;
        default:
            ended(changed);
            break;
    }
}

void GestureManager::cancelVanished(const gpu::TouchEvent& event) {
    // Collected first, since cancel() erases from owners_ and would invalidate the iterator of the
    // loop above it.
    std::vector<int> gone;
    for (auto& [id, owners] : owners_) {
        bool down = std::any_of(event.touches().begin(), event.touches().end(), [id](auto& t) {
            // A touch in the Ended phase still counts as down here, so it reaches ended() instead
            // of being cancelled. One that merely hovers counts as up.
            return t.id == id && t.phase != gpu::TouchPhase::Hover;
        });
        if (!down)
            gone.push_back(id);
    }
    for (int id : gone)
        cancel(id);
}

void GestureManager::began(const gpu::Touch& touch) {
    // The same id again means the end of the old press never reached the stage.
    cancel(touch.id);
    auto target = touch.target.lock();
    auto recipients = onPath(target.get());
    if (recipients.empty())
        return;
    Owners& owners = owners_[touch.id];
    // All owners are stored before the first handler runs, so a remove() made by a handler also
    // takes the recogniser off this touch.
    for (auto& r : recipients)
        owners.push_back(r);
    // An earlier recipient's handler may have disposed or detached a later one, hence the check
    // before each delivery.
    for (auto& r : recipients)
        if (r->attached())
            r->began(touch);
}

void GestureManager::moved(const gpu::Touch& touch) {
    auto it = owners_.find(touch.id);
    if (it == owners_.end())
        return;
    for (auto& r : lock(it->second))
        if (r->attached())
            r->moved(touch);
}

void GestureManager::ended(const gpu::Touch& touch) {
    // The entry is gone before handlers run, so the id is already free for a new press.
    for (auto& r : takeOwners(touch.id))
        if (r->attached())
            r->ended(touch);
}

void GestureManager::cancel(int id) {
    // An id without owners yields an empty list, which makes this harmless for a fresh press.
    for (auto& r : takeOwners(id))
        if (r->attached())
            r->cancelled(id);
}

std::vector<std::shared_ptr<Recogniser>> GestureManager::takeOwners(int id) {
    auto it = owners_.find(id);
    if (it == owners_.end())
        return {};
    auto owners = lock(it->second);
    owners_.erase(it);
    return owners;
}

std::vector<std::shared_ptr<Recogniser>> GestureManager::onPath(const gpu::DisplayObject* target) {
    prune();
    std::vector<std::shared_ptr<Recogniser>> found;
    // For a button inside a panel, the button's recognisers come first, then the panel's, then the
    // stage's. On one object they keep the order they were added in.
    for (const gpu::DisplayObject* o = target; o; o = o->parent())
        for (auto& e : entries_)
            if (auto r = e.recogniser.lock(); r && r->target().get() == o)
                found.push_back(std::move(r));
    return found;
}

}  // namespace platform::gesture
