#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/value/Value.h"

namespace platform::module {

/// The module side of one exported class: its static fields by name (a getter and, when
/// writable, a setter) and its static operations by name. The module builds one table per
/// class; the host reaches it only through ModuleClass.
class ClassTable {
public:
    using Getter = std::function<value::Value()>;
    using Setter = std::function<void(const value::Value&)>;
    using Operation = value::Function;

    struct Field {
        Getter get;
        /// Empty for a read-only field.
        Setter set;
    };

    /// The qualified name is the namespace path and the class name joined by dots,
    /// e.g. "hidden_objects.EngineWrapper".
    explicit ClassTable(std::string qualifiedName) : name_(std::move(qualifiedName)) {}

    /// Adds a field read and written through the given functions; no setter makes it read-only.
    ClassTable& field(const std::string& name, Getter get, Setter set = {});
    /// Adds a writable field kept in a dynamic value owned by the module.
    ClassTable& field(const std::string& name, value::Value& slot);
    ClassTable& operation(const std::string& name, Operation op);

    const std::string& name() const { return name_; }
    /// The named member, or null.
    const Field* findField(const std::string& name) const;
    const Operation* findOperation(const std::string& name) const;

private:
    std::string name_;
    std::map<std::string, Field> fields_;
    std::map<std::string, Operation> operations_;
};

}  // namespace platform::module
