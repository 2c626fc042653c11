#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/module/ModuleClass.h"
#include "platform/module/ModuleDeclaration.h"

namespace platform::module {

class CodeDomain;

/// A module file loaded from bytes into a code domain of its own: an anonymous in-memory
/// file opened by the dynamic loader with its symbols kept local, so that two modules, or
/// two loads of one module, never share their classes or statics. The module and the host
/// share the platform library, and with it the one run loop and stage.
/// Destroying the object unloads the module, as unload() does.
class Module {
public:
    /// Loads module bytes; `name` tells the module apart in messages. Bytes that are no
    /// module, or a module without the entry point, give nothing and the reason in `error`.
    static std::optional<Module> loadBytes(const std::vector<uint8_t>& bytes,
                                           const std::string& name, std::string* error = nullptr);

    Module(Module&&) noexcept;
    Module& operator=(Module&&) noexcept;
    ~Module();

    const std::string& name() const;
    bool loaded() const;

    /// Looks a class up by qualified name (e.g. "hidden_objects.EngineWrapper"); an unknown
    /// class, or an unloaded module, gives nothing and the reason in `error`.
    std::optional<ModuleClass> findClass(const std::string& qualifiedName,
                                         std::string* error = nullptr) const;

    /// The frame rate and stage size the module declares; nothing when it declares none or
    /// is unloaded.
    std::optional<ModuleDeclaration> declaration() const;

    /// Unloads the module with everything it registered: at once for every later lookup and
    /// access, while its code (and the destruction of its statics) waits until no module code
    /// can be on the stack: the next loop turn when a run loop exists, else the return of the
    /// outermost call into the module. So the host may unload a module from inside the
    /// module's own call.
    void unload();

private:
    explicit Module(std::shared_ptr<CodeDomain> domain);

    std::shared_ptr<CodeDomain> domain_;
};

}  // namespace platform::module
