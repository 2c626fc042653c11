#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/http/Result.h"

namespace platform::http {

/// Called with the bytes of the reply body received so far and the expected total
/// (0 while unknown).
using ProgressFn = std::function<void(uint64_t loaded, uint64_t total)>;
/// Called once when the request ends, whatever the outcome.
using DoneFn = std::function<void(const Result&)>;

namespace detail {

/// The caller's side of one request. Only the loop thread holds it strongly (through the
/// request's handle); the transfer refers to it weakly, so a request given up before its end
/// is never called back.
struct Delivery {
    DoneFn onDone;
    ProgressFn onProgress;
    bool done = false;

    /// Loop thread: reports progress unless the request was dropped or has ended.
    static void progress(const std::weak_ptr<Delivery>& target, uint64_t loaded, uint64_t total);
    /// Loop thread: ends the request with its result unless it was dropped.
    static void finish(const std::weak_ptr<Delivery>& target, const Result& result);
};

}  // namespace detail
}  // namespace platform::http
