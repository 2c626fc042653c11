#pragma once

#include <functional>
#include <string>

#include "platform/http/RequestHandle.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::advertbox {

/// Loads the text of one feed at a time: a web address over the HTTP client, anything else
/// as a file of the application folder. The outcome always comes on a later turn of the loop;
/// a new load drops the one in progress, and so does the loader's end.
class FeedLoader {
public:
    using TextFn = std::function<void(const std::string& text)>;
    using ErrorFn = std::function<void(const std::string& error)>;

    FeedLoader(TextFn onComplete, ErrorFn onIOError);

    void load(const std::string& address);
    /// Reports an input/output failure on a later turn, as a load that failed would.
    void fail(const std::string& error);

private:
    TextFn onComplete_;
    ErrorFn onIOError_;
    platform::http::RequestHandle request_;
    platform::runtime::LoopHandle pending_;
};

}  // namespace qmgamewrapper::advertbox
