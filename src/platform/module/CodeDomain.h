#pragma once

#include <memory>
#include <string>

#include "platform/module/ModuleExports.h"

namespace platform::module {

/// A module's code mapped into the process: the loader's handle, the module's entry point and
/// the count of calls into the module under way. A close is never done while module code may
/// be on the stack: with a run loop it waits for the next loop turn (module code reaches the
/// host from timers and listeners too, not only from calls the host made), and for any call
/// into the module still under way then; without a loop, for the outermost call to return.
class CodeDomain : public std::enable_shared_from_this<CodeDomain> {
public:
    /// `path` is the one the loader knows the module by.
    CodeDomain(void* handle, EntryPoint entry, std::string name, std::string path);
    ~CodeDomain();
    CodeDomain(const CodeDomain&) = delete;
    CodeDomain& operator=(const CodeDomain&) = delete;

    const std::string& name() const { return name_; }
    /// False once closing was requested, even while the code is still mapped.
    bool open() const { return handle_ && !closeRequested_; }
    /// The module's class of that qualified name, or null (also when no longer open).
    const ClassTable* lookup(const std::string& qualifiedName) const;
    /// Closes the domain for every later lookup and call; its code goes when it is safe.
    void requestClose();

    /// Marks a call into the module for its lifetime; keeps the domain alive meanwhile.
    class CallScope {
    public:
        explicit CallScope(std::shared_ptr<CodeDomain> domain);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        std::shared_ptr<CodeDomain> domain_;
    };

private:
    void closeWhenIdle();
    void close();

    void* handle_;
    EntryPoint entry_;
    std::string name_;
    std::string path_;
    int depth_ = 0;
    bool closeRequested_ = false;
    bool closeOnReturn_ = false;
};

}  // namespace platform::module
