/*
 * Keeps a module's exported classes in a map ordered by full name; a class is created on first
 * request, and lookups hand out pointers into the map.
 */
#include "platform/module/ModuleExports.h"

namespace platform::module {

ClassTable& ModuleExports::add(const std::string& qualifiedName) {
    // Map nodes never move, so this reference stays valid while later classes are added.
    return classes_.try_emplace(qualifiedName, qualifiedName).first->second;
}

void ModuleExports::declare(const ModuleDeclaration& declaration) {
    // The getters capture copies of the numbers, so the declaration may be a temporary.
    add(ModuleDeclaration::kClassName)
        .field("frameRate", [rate = declaration.frameRate] { return value::Value(rate); })
        .field("width", [w = declaration.width] { return value::Value(w); })
        .field("height", [h = declaration.height] { return value::Value(h); });
}

const ClassTable* ModuleExports::find(const char* qualifiedName) const {
    if (!qualifiedName)
        return nullptr;
    auto it = classes_.find(std::string_view(qualifiedName));
    return it == classes_.end() ? nullptr : &it->second;
}

}  // namespace platform::module
