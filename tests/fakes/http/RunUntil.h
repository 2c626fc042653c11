#pragma once

#include <functional>

#include "platform/runtime/RunLoop.h"

namespace fakes::http {

/// Runs a loop on the real clock until done() holds or maxMs have passed; returns done().
/// For waiting on real I/O (local servers), never for timed behaviour.
bool runUntil(platform::runtime::RunLoop& loop, const std::function<bool()>& done,
              double maxMs = 5000.0);

}  // namespace fakes::http
