#pragma once

#include "host/qmgamewrapper/urlHandlers/IURLHandler.h"

namespace qmgamewrapper::urlHandlers {

/// Counts nothing; an "appplace" link goes whole to the system's view intent.
class SnappCloudURLHandler : public IURLHandler {
public:
    static constexpr const char* SPECIAL_SCHEME = "appplace";

    void handleURL(const SimpleURL& url) override;
};

}  // namespace qmgamewrapper::urlHandlers
