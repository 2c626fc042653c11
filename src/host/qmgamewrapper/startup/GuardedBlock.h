#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace qmgamewrapper::startup {

/// Thrown by a start-up block whose component this build does not hold.
class MissingComponent : public std::runtime_error {
public:
    explicit MissingComponent(const std::string& component)
        : std::runtime_error(component + " is not part of this build") {}
};

/// Where a guarded block's debug line puts the error's message: nowhere, on a line of its own
/// after it, or at its end.
enum class FailureDetail { LineOnly, MessageOnNextLine, MessageAppended };

/// Runs one optional component's creation so that its failure cannot stop the start-up:
/// anything it throws becomes the block's fixed debug line. True when the block ran through.
bool runGuarded(const std::string& failureLine, const std::function<void()>& block,
                FailureDetail detail = FailureDetail::LineOnly);

}  // namespace qmgamewrapper::startup
