/*
 * Keeps raw pointers to the listening objects, each of which stores its list and its slot, so
 * unlisting writes one null instead of searching. Slots stay fixed while any dispatch runs, nested
 * ones included, and the gaps close when the outermost ends.
 */
#include "platform/gpu/anim/EnterFrameList.h"

#include "platform/gpu/anim/EnterFrameEvent.h"
#include "platform/gpu/display/DisplayObject.h"

namespace platform::gpu {

EnterFrameList::~EnterFrameList() {
    // The records live on the stacks of the running dispatches, so each can still read its flag
    // after the list is destroyed.
    for (Dispatch* d = running_; d; d = d->outer)
        d->listGone = true;
    for (DisplayObject* o : members_)
        if (o)
            o->frameList_ = nullptr;
}

void EnterFrameList::add(DisplayObject& object) {
    if (object.frameList_ == this)
        return;
    object.frameList_ = this;
    object.frameSlot_ = members_.size();
    members_.push_back(&object);
}

void EnterFrameList::remove(DisplayObject& object) {
    if (object.frameList_ != this)
        return;
    members_[object.frameSlot_] = nullptr;
    object.frameList_ = nullptr;
    ++gaps_;
    // Closing gaps once they are half the list keeps removal cheap however many leave.
    if (!running_ && gaps_ * 2 > members_.size())
        compact();
}

void EnterFrameList::dispatch(double seconds) {
    Dispatch self{running_};
    running_ = &self;
    // Objects listed during the dispatch are past this count.
    const size_t count = members_.size();
    // Walks by index, because a handler that lists an object may make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        if (DisplayObject* object = members_[i]) {
            EnterFrameEvent event(seconds);
            object->dispatchEvent(event);
            if (self.listGone)
                return;
        }
    }
    running_ = self.outer;
    if (!running_ && gaps_ > 0)
        compact();
}

void EnterFrameList::compact() {
    size_t kept = 0;
    for (DisplayObject* o : members_) {
        if (!o)
            continue;
        // The stored slot must follow the move, or remove() would clear another object's entry: in
        // A, null, C, object C goes from slot 2 to 1.
        o->frameSlot_ = kept;
        members_[kept++] = o;
    }
    members_.resize(kept);
    gaps_ = 0;
}

}  // namespace platform::gpu
