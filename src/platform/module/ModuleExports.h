#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/module/ClassTable.h"
#include "platform/module/ModuleDeclaration.h"

namespace platform::module {

/// The classes one module exports, kept by the module itself so that they go away with it.
class ModuleExports {
public:
    /// Adds a class (or returns the one already added) for its fields and operations.
    ClassTable& add(const std::string& qualifiedName);
    /// Declares the module's frame rate and stage size, for the host to read on load.
    void declare(const ModuleDeclaration& declaration);
    /// The class of that qualified name, or null.
    const ClassTable* find(const char* qualifiedName) const;

private:
    std::map<std::string, ClassTable, std::less<>> classes_;
};

/// The name of the one C entry point every module exports, and its type.
inline constexpr const char* kEntryPoint = "ho_module_lookup";
using EntryPoint = const ClassTable* (*)(const char* qualifiedName);

}  // namespace platform::module

/// The module's entry point: the class of that qualified name, or null. Each module defines
/// it once, keeping its exports in a function-local static, which the loader's unload destroys:
///
///     extern "C" const platform::module::ClassTable* ho_module_lookup(const char* name) {
///         static const platform::module::ModuleExports exports = makeExports();
///         return exports.find(name);
///     }
///
/// A module stops what it runs (timers, frame steps, listeners) from the destructors of its
/// statics: they run when the module is unloaded.
extern "C" __attribute__((visibility("default"))) const platform::module::ClassTable*
ho_module_lookup(const char* qualifiedName);
