#pragma once

#include <chrono>

namespace platform::runtime {

/// The source of time for the run loop: milliseconds since the epoch.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    /// True for a clock that only moves when told to.
    virtual bool isVirtual() const = 0;
};

/// The wall clock, advancing on its own with steady resolution.
class RealClock : public Clock {
public:
    RealClock();
    double now() const override;
    bool isVirtual() const override { return false; }

private:
    double startEpochMs_;
    std::chrono::steady_clock::time_point start_;
};

/// A clock that tests and headless runs advance explicitly.
class VirtualClock : public Clock {
public:
    /// 2026-01-01T00:00:00Z: a fixed, readable start for deterministic runs.
    static constexpr double kDefaultStart = 1767225600000.0;

    explicit VirtualClock(double startMs = kDefaultStart) : now_(startMs) {}
    double now() const override { return now_; }
    bool isVirtual() const override { return true; }
    void set(double ms) { now_ = ms; }
    void advance(double ms) { now_ += ms; }

private:
    double now_;
};

}  // namespace platform::runtime
