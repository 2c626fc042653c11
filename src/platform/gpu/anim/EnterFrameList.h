#pragma once

#include <cstddef>
#include <vector>

namespace platform::gpu {

class DisplayObject;

/// The objects of one stage that listen for enterFrame, so that a frame visits only them.
/// An object is listed while it is on the stage and has an enterFrame listener; it lists and
/// unlists itself (DisplayObject::updateFrameListing).
class EnterFrameList {
public:
    EnterFrameList() = default;
    EnterFrameList(const EnterFrameList&) = delete;
    EnterFrameList& operator=(const EnterFrameList&) = delete;
    ~EnterFrameList();

    void add(DisplayObject& object);
    void remove(DisplayObject& object);

    /// Sends each listed object an enterFrame event, in the order they were listed. Objects
    /// unlisted meanwhile are skipped; objects listed meanwhile hear from the next frame.
    void dispatch(double seconds);

private:
    /// A dispatch under way, told when the list goes away under it.
    struct Dispatch {
        Dispatch* outer;
        bool listGone = false;
    };

    void compact();

    // Null where an object was unlisted; the gaps close when no dispatch runs.
    std::vector<DisplayObject*> members_;
    size_t gaps_ = 0;
    Dispatch* running_ = nullptr;
};

}  // namespace platform::gpu
