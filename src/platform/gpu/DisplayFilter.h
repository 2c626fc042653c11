#pragma once

namespace platform::gpu {

/// A filter on what an object and its children draw; an object holds at most one.
class DisplayFilter {
public:
    virtual ~DisplayFilter() = default;
    /// The object or something below it changed; a filter that keeps a drawing drops it.
    virtual void contentChanged() {}
};

}  // namespace platform::gpu
