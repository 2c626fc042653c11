#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/classic/Group.h"
#include "platform/classic/document/Bundle.h"

namespace platform::classic::document {

/// A fault in a document's description, naming where it is ("root/children/2/fill").
class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Builds the display objects of a document's description. Pictures come from the bundle.
/// Throws DocumentError on the first fault; nothing of a bad document is kept.
class DocumentReader {
public:
    /// A tree deeper than this, or with more objects, is refused.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 20000;

    /// Movies that set no frame rate of their own play at `frameRate`.
    DocumentReader(const Bundle& files, double frameRate) : files_(files), frameRate_(frameRate) {}

    std::shared_ptr<Node> node(const nlohmann::json& j, const std::string& where, int depth);

private:
    std::shared_ptr<Node> make(const nlohmann::json& j, const std::string& kind,
                               const std::string& where, int depth);
    std::shared_ptr<Node> group(const nlohmann::json& j, const std::string& where, int depth);
    std::shared_ptr<Node> movie(const nlohmann::json& j, const std::string& where, int depth);
    std::shared_ptr<Node> picture(const nlohmann::json& j, const std::string& where);
    std::shared_ptr<Node> shape(const nlohmann::json& j, const std::string& where);
    std::shared_ptr<Node> textBox(const nlohmann::json& j, const std::string& where);
    std::shared_ptr<Node> button(const nlohmann::json& j, const std::string& where, int depth);
    void children(Group& parent, const nlohmann::json& j, const std::string& where, int depth);

    const Bundle& files_;
    double frameRate_;
    int count_ = 0;
};

}  // namespace platform::classic::document
