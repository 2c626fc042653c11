#pragma once

#include <memory>
#include <string>

#include "platform/http/RequestHandle.h"

namespace extensions {

/// Reports the install to one destination as one POST, and keeps its confirmation in the
/// local store ".kbztrans", so that a confirmed destination is never contacted again.
class ReferralTransmitter {
public:
    static constexpr const char* STORE_NAME = ".kbztrans";

    ReferralTransmitter(std::string destination, std::string context, std::string endpoint,
                        std::string expectedResponse = "", std::string tagFilter = "");

    /// Sends the report unless the destination confirmed it before; the reply is handled when
    /// it arrives, as long as this object lives.
    void run();
    /// True while the report is on its way.
    bool pending() const { return request_.pending(); }

    std::string destination;
    std::string context;
    std::string endpoint;
    std::string expectedResponse;
    std::string tagFilter;

private:
    void onReply(const std::string& body);

    platform::http::RequestHandle request_;
};

}  // namespace extensions
