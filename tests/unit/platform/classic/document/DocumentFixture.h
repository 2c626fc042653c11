#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/classic/document/Bundle.h"
#include "platform/media/ImageEncoder.h"
#include "platform/media/PixelBuffer.h"

namespace document_test {

using platform::classic::document::Bundle;

/// A description around a root object, on a 400 x 300 stage at 10 frames a second.
inline nlohmann::json description(nlohmann::json root) {
    return {{"format", "moss-lantern-document"},
            {"version", 1},
            {"width", 400},
            {"height", 300},
            {"frameRate", 10},
            {"root", std::move(root)}};
}

inline Bundle::Entry entry(const std::string& name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end())};
}

/// A 4 x 2 PNG of one colour.
inline Bundle::Entry picture(const std::string& name, uint32_t argb = 0xff3366cc) {
    return {name, platform::media::ImageEncoder::png(platform::media::PixelBuffer(4, 2, argb))};
}

/// A packed document of a description and more files.
inline std::vector<uint8_t> pack(const nlohmann::json& doc, std::vector<Bundle::Entry> more = {}) {
    more.insert(more.begin(), entry("document.json", doc.dump()));
    return Bundle::pack(more);
}

}  // namespace document_test
