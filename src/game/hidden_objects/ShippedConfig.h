#pragma once

namespace hidden_objects {

/// The configuration the game ships with; used when ui/config.xml cannot be read.
extern const char* const kShippedConfigXml;

}  // namespace hidden_objects
