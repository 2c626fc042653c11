/*
 * Runs a block and turns anything it throws into debug lines and a false result, so the caller can
 * carry on.
 */
#include "host/qmgamewrapper/startup/GuardedBlock.h"

#include "host/qmgamewrapper/QMGameWrapper.h"

namespace qmgamewrapper::startup {

namespace {

// Rethrowing is how the stored exception's type is recovered; one not derived from std::exception
// has no text to give.
std::string messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

bool runGuarded(const std::string& failureLine, const std::function<void()>& block,
                FailureDetail detail) {
    try {
        block();
        return true;
    } catch (...) {
        const std::string message = messageOf(std::current_exception());
        // No separator is added: "Failed: " and "no key" become "Failed: no key".
        if (detail == FailureDetail::MessageAppended) {
            QMGameWrapper::debug(failureLine + message);
            return false;
        }
        QMGameWrapper::debug(failureLine);
        if (detail == FailureDetail::MessageOnNextLine)
            QMGameWrapper::debug(message);
        return false;
    }
}

}  // namespace qmgamewrapper::startup
