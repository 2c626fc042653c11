#include "platform/module/Module.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "platform/module/CodeDomain.h"
#include "platform/module/ElfImage.h"
#include "platform/storage/FileWrite.h"

namespace platform::module {

namespace {

/// An anonymous in-memory file holding the bytes; closed when it goes away.
class MemoryFile {
public:
    explicit MemoryFile(const std::string& name) : fd_(memfd_create(name.c_str(), MFD_CLOEXEC)) {}
    ~MemoryFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    bool valid() const { return fd_ >= 0; }

    /// Moves the file to a higher descriptor number, and with it to another path.
    bool renumber() {
        int moved = fcntl(fd_, F_DUPFD_CLOEXEC, fd_ + 1);
        if (moved < 0)
            return false;
        ::close(fd_);
        fd_ = moved;
        return true;
    }
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }
    int fd() const { return fd_; }

private:
    int fd_;
};

constexpr int kMaxRenumbering = 256;

/// The loader's last error, naming the module rather than its in-memory file.
std::string loaderError(const std::string& filePath, const std::string& name) {
    const char* reason = dlerror();
    std::string text = reason ? reason : "unknown loader error";
    if (auto at = text.find(filePath); at != std::string::npos) {
        text.replace(at, filePath.size(), name);
    }
    return text;
}

/// The loader knows objects by path and hands back the object it already holds under a path.
/// Descriptor numbers are reused, so the path of a new in-memory file may still name a module
/// loaded earlier (still loaded, or kept by the loader): move to a path no object holds.
bool takeUnusedPath(MemoryFile& file) {
    for (int attempt = 0; attempt < kMaxRenumbering; ++attempt) {
        void* holder = dlopen(file.path().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!holder)
            return true;
        dlclose(holder);
        if (!file.renumber())
            return false;
    }
    return false;
}

}  // namespace

std::optional<Module> Module::loadBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                                        std::string* error) {
    auto fail = [&](const std::string& reason) -> std::optional<Module> {
        if (error)
            *error = "cannot load module " + name + ": " + reason;
        return std::nullopt;
    };
    std::string reason;
    if (!ElfImage::check(bytes, &reason))
        return fail(reason);
    MemoryFile file(name);
    if (!file.valid())
        return fail(std::string("no in-memory file: ") + std::strerror(errno));
    if (!storage::writeAll(file.fd(), bytes.data(), bytes.size()))
        return fail(std::string("cannot write: ") + std::strerror(errno));
    if (!takeUnusedPath(file))
        return fail("no free in-memory file path");

    dlerror();
    void* handle = dlopen(file.path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail(loaderError(file.path(), name));
    auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, kEntryPoint));
    if (!entry) {
        dlclose(handle);
        return fail(std::string("no entry point ") + kEntryPoint);
    }
    return Module(std::make_shared<CodeDomain>(handle, entry, name, file.path()));
}

Module::Module(std::shared_ptr<CodeDomain> domain) : domain_(std::move(domain)) {}

Module::Module(Module&&) noexcept = default;

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        unload();
        domain_ = std::move(other.domain_);
    }
    return *this;
}

Module::~Module() {
    unload();
}

const std::string& Module::name() const {
    static const std::string none;
    return domain_ ? domain_->name() : none;
}

bool Module::loaded() const {
    return domain_ && domain_->open();
}

std::optional<ModuleClass> Module::findClass(const std::string& qualifiedName,
                                             std::string* error) const {
    auto fail = [&](const std::string& reason) -> std::optional<ModuleClass> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (!loaded())
        return fail("module unloaded: cannot look up " + qualifiedName);
    const ClassTable* table = nullptr;
    {
        // The first lookup builds the module's exports, which runs module code.
        CodeDomain::CallScope scope(domain_);
        try {
            table = domain_->lookup(qualifiedName);
        } catch (const std::exception& e) {
            return fail("module " + name() + " raised an error: " + e.what());
        } catch (...) {
            return fail("module " + name() + " raised an unknown error");
        }
    }
    if (!loaded())
        return fail("module unloaded: cannot look up " + qualifiedName);
    if (!table)
        return fail("module " + name() + " has no class " + qualifiedName);
    return ModuleClass(domain_, table, qualifiedName);
}

std::optional<ModuleDeclaration> Module::declaration() const {
    auto declared = findClass(ModuleDeclaration::kClassName);
    if (!declared)
        return std::nullopt;
    ModuleDeclaration d;
    d.frameRate = declared->get("frameRate").value.asNumber(d.frameRate);
    d.width = declared->get("width").value.asInt(d.width);
    d.height = declared->get("height").value.asInt(d.height);
    return d;
}

void Module::unload() {
    if (domain_)
        domain_->requestClose();
    domain_.reset();
}

}  // namespace platform::module
