/*
 * Reaches a module's static members by name and turns each outcome into a Result. The get, set and
 * call methods each pass a lambda to enter, which locks the weak domain, refuses a closed one,
 * counts the call and catches what the module throws. The table belongs to the module, so its
 * pointer is followed only once the domain was found open.
 */
#include "platform/module/ModuleClass.h"

#include <exception>

#include "platform/module/CodeDomain.h"

namespace platform::module {

ModuleClass::ModuleClass(std::weak_ptr<CodeDomain> domain, const ClassTable* table,
                         std::string name)
    : domain_(std::move(domain)), table_(table), name_(std::move(name)) {}

bool ModuleClass::has(const std::string& member) const {
    auto domain = domain_.lock();
    // This only searches the table and runs no getter or operation, hence no CallScope.
    return domain && domain->open() && (table_->findField(member) || table_->findOperation(member));
}

Result ModuleClass::get(const std::string& field) const {
    return enter([&](const ClassTable& table) {
        const auto* f = table.findField(field);
        if (!f)
            return Result::failure(name_ + " has no static field " + field);
        return Result::success(f->get());
    });
}

Result ModuleClass::set(const std::string& field, value::Value v) const {
    return enter([&](const ClassTable& table) {
        const auto* f = table.findField(field);
        if (!f)
            return Result::failure(name_ + " has no static field " + field);
        // Calling an empty std::function would throw, and enter would then report it as an error
        // the class raised.
        if (!f->set)
            return Result::failure(name_ + "." + field + " is read-only");
        f->set(v);
        return Result::success();
    });
}

Result ModuleClass::call(const std::string& operation, const value::List& args) const {
    return enter([&](const ClassTable& table) {
        const auto* op = table.findOperation(operation);
        if (!op)
            return Result::failure(name_ + " has no static operation " + operation);
        return Result::success((*op)(args));
    });
}

Result ModuleClass::enter(const std::function<Result(const ClassTable&)>& body) const {
    auto domain = domain_.lock();
    if (!domain || !domain->open()) {
        return Result::failure("module unloaded: " + name_ + " is gone");
    }
    // Declared before the try block, so that an unload requested during the call runs only
    // after the module's exception object has been destroyed.
    CodeDomain::CallScope scope(domain);
    try {
        // The Result is complete before the scope ends, so a close left waiting runs only after
        // the value was handed over.
        return body(*table_);
    } catch (const std::exception& e) {
        return Result::failure(name_ + " raised an error: " + e.what());
    } catch (...) {
        return Result::failure(name_ + " raised an unknown error");
    }
}

}  // namespace platform::module
