#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/module/ClassTable.h"
#include "platform/module/Result.h"

namespace platform::module {

class CodeDomain;

/// A class found in a loaded module: its static fields read and written, its static
/// operations called, with dynamic values. The handle does not keep the module loaded; once
/// the module is unloaded every access fails with a clear error. An exception raised inside
/// the module comes back as the failure's reason.
/// Values handed back must not carry functions made by the module past its unload: their
/// code goes away with it.
class ModuleClass {
public:
    const std::string& name() const { return name_; }

    /// True when the class has a field or an operation of that name (false once unloaded).
    bool has(const std::string& member) const;
    Result get(const std::string& field) const;
    Result set(const std::string& field, value::Value v) const;
    Result call(const std::string& operation, const value::List& args = {}) const;

private:
    friend class Module;
    ModuleClass(std::weak_ptr<CodeDomain> domain, const ClassTable* table, std::string name);

    /// Runs body inside a call scope of the module, turning exceptions into failures.
    Result enter(const std::function<Result(const ClassTable&)>& body) const;

    std::weak_ptr<CodeDomain> domain_;
    const ClassTable* table_;
    std::string name_;
};

}  // namespace platform::module
