#pragma once

#include <functional>

#include "platform/runtime/RunLoop.h"

namespace fakes::http {

/// Runs a loop on the real clock until done() holds or maxMs have passed; returns done().
/// For waiting on real I/O (local servers), never for timed behaviour.
bool runUntil(platform::runtime::RunLoop& loop, const std::function<bool()>& done,
              double maxMs = 5000.0);

}  // namespace fakes::http

namespace fakes::http {

/// Runs turns at the loop's current time until done() holds or maxRealMs of real time have
/// passed; returns done(). A virtual clock stays where it is, so timers wait while replies
/// from real I/O arrive.
bool runTurnsUntil(platform::runtime::RunLoop& loop, const std::function<bool()>& done,
                   double maxRealMs = 5000.0);

}  // namespace fakes::http
