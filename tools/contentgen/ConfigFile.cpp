#include "ConfigFile.h"

#include "XmlFile.h"
#include "game/hidden_objects/ShippedConfig.h"

namespace contentgen {

void ConfigFile::write(const std::filesystem::path& file) {
    // The pack carries the same settings the game falls back to when the file is unreadable.
    saveXmlText(hidden_objects::kShippedConfigXml, file);
}

}  // namespace contentgen
