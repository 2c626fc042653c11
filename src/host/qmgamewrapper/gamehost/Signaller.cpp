#include "host/qmgamewrapper/gamehost/Signaller.h"

namespace qmgamewrapper::gamehost {

void Signaller::bind(Callback callback) {
    callbacks_.push_back(std::move(callback));
}

void Signaller::dispatch(const std::string& command) const {
    // A copy: a callback may bind another while the list is walked.
    const auto callbacks = callbacks_;
    for (const auto& callback : callbacks)
        callback(command);
}

}  // namespace qmgamewrapper::gamehost
