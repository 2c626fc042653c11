#pragma once

namespace platform::gpu {

/// A filter on what an object and its children draw; an object holds at most one.
class DisplayFilter {
  public:
    virtual ~DisplayFilter() = default;
};

}  // namespace platform::gpu
