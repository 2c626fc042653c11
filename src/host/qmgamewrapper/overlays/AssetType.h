#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::classic {
class Canvas;
class ImageNode;
}  // namespace platform::classic

namespace qmgamewrapper::overlays {

/// A new instance of an asset: the text of an XML file, a picture ready to be placed, or the
/// bytes of any other kind (fonts).
using AssetInstance =
    std::variant<std::string, std::shared_ptr<platform::classic::ImageNode>, std::vector<uint8_t>>;

/// One asset a bundle carried, from which instances are made on demand. Its kind follows
/// from the name: ".xml" is text, ".png", ".jpg" and ".jpeg" are pictures, anything else is
/// kept as bytes.
class AssetType {
public:
    enum class Kind { Text, Picture, Bytes };

    AssetType(std::string name, std::vector<uint8_t> bytes);

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    /// A new instance; nothing, with a log line, for a picture that does not decode.
    std::optional<AssetInstance> instantiate() const;

private:
    std::shared_ptr<const platform::classic::Canvas> decoded() const;

    std::string name_;
    Kind kind_;
    std::vector<uint8_t> bytes_;
    // Pictures decode once; every instance shows the same pixels.
    mutable std::shared_ptr<const platform::classic::Canvas> canvas_;
    mutable bool decodeFailed_ = false;
};

}  // namespace qmgamewrapper::overlays
