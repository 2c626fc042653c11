#pragma once

#include <memory>
#include <string>

#include "platform/classic/Group.h"
#include "platform/classic/ImageNode.h"
#include "platform/http/RequestHandle.h"
#include "platform/runtime/RunLoop.h"

namespace platform::media {
class AsyncImageDecoder;
}

namespace platform::classic {

/// Loads a PNG or JPEG picture and shows it as its single child. The address is a file
/// address (a file of the application folder, "app-storage:/..." or "documents:/...") or an
/// https address (plain http only on the loopback). Bytes are decoded off the loop thread.
/// It sends "complete" once the picture shows, or "ioError" (data: a record with "text")
/// when the file or the server gives nothing, or what it gives is not a picture. Either
/// event comes on a later turn of the loop, never inside load().
class PictureLoader : public Group {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";

    enum class Outcome { None, Loading, Loaded, Missing, NotAPicture };

    PictureLoader();
    ~PictureLoader() override;
    std::string className() const override { return "platform::classic::PictureLoader"; }

    /// Starts a load; one in progress is dropped and the shown picture removed.
    void load(const std::string& address);
    /// Drops a load in progress and the shown picture.
    void unload();

    Outcome outcome() const { return outcome_; }
    /// Why the last load failed; empty otherwise.
    const std::string& error() const { return error_; }
    /// The picture shown, or null.
    const std::shared_ptr<ImageNode>& content() const { return content_; }

private:
    void decode(std::vector<uint8_t> bytes);
    void fail(Outcome outcome, const std::string& why);

    Outcome outcome_ = Outcome::None;
    std::string error_;
    std::shared_ptr<ImageNode> content_;
    std::shared_ptr<media::AsyncImageDecoder> decoder_;
    http::RequestHandle request_;
    runtime::LoopHandle pending_;
};

}  // namespace platform::classic
