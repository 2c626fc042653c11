/*
 * Fills and searches the name maps of one exported class. The adding methods return the table so
 * that calls can be chained, and a repeated name replaces the earlier entry.
 */
#include "platform/module/ClassTable.h"

namespace platform::module {

ClassTable& ClassTable::field(const std::string& name, Getter get, Setter set) {
    fields_[name] = Field{std::move(get), std::move(set)};
    return *this;
}

ClassTable& ClassTable::field(const std::string& name, value::Value& slot) {
    // Both functions refer to the slot itself, so it must outlive them.
    return field(
        name, [&slot] { return slot; }, [&slot](const value::Value& v) { slot = v; });
}

ClassTable& ClassTable::operation(const std::string& name, Operation op) {
    operations_[name] = std::move(op);
    return *this;
}

const ClassTable::Field* ClassTable::findField(const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

const ClassTable::Operation* ClassTable::findOperation(const std::string& name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

}  // namespace platform::module
