/*
 * Keeps a loaded module open and unloads it in two steps: a request that shuts out lookups at
 * once, and the dlclose, put off while calls into the module are counted. CallScope keeps that
 * count, and the scope that brings it to zero carries out a close left waiting.
 */
#include "platform/module/CodeDomain.h"

#include <dlfcn.h>

#include "platform/media/SoundMixer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/RunLoop.h"

namespace platform::module {

CodeDomain::CodeDomain(void* handle, EntryPoint entry, std::string name, std::string path)
    : handle_(handle), entry_(entry), name_(std::move(name)), path_(std::move(path)) {}

CodeDomain::~CodeDomain() {
    close();
}

const ClassTable* CodeDomain::lookup(const std::string& qualifiedName) const {
    return open() ? entry_(qualifiedName.c_str()) : nullptr;
}

void CodeDomain::requestClose() {
    if (closeRequested_)
        return;
    closeRequested_ = true;
    // Its sounds stop with the request: nothing the module started is heard after it went.
    if (int stopped = media::SoundMixer::shared().stopAllOf(path_))
        runtime::Log::debug("Module " + name_ + ": stopped " + std::to_string(stopped) +
                            " sounds it played");
    if (auto* loop = runtime::RunLoop::current()) {
        // The captured pointer keeps the domain alive until the task runs, even if its owner lets
        // go now.
        loop->post([self = shared_from_this()] { self->closeWhenIdle(); });
        return;
    }
    closeWhenIdle();
}

void CodeDomain::closeWhenIdle() {
    if (depth_ == 0) {
        close();
    } else {
        closeOnReturn_ = true;
    }
}

void CodeDomain::close() {
    if (!handle_)
        return;
    // The members are cleared before dlclose, so a second close(), such as the destructor's,
    // returns at the top instead of releasing the handle twice.
    void* handle = handle_;
    handle_ = nullptr;
    entry_ = nullptr;
    // The module's statics, its exported classes among them, are destroyed here.
    if (dlclose(handle) != 0) {
        const char* reason = dlerror();
        runtime::Log::debug("Module " + name_ +
                            ": unable to unload: " + (reason ? reason : "unknown error"));
        return;
    }
    // RTLD_NOLOAD finds the object only if it is still mapped; a hit adds a reference, which is
    // given back at once.
    if (void* kept = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(kept);
        runtime::Log::debug("Module " + name_ +
                            ": the loader keeps it mapped, so its statics were not destroyed "
                            "(was it built without ho_module_options?)");
    }
}

CodeDomain::CallScope::CallScope(std::shared_ptr<CodeDomain> domain) : domain_(std::move(domain)) {
    ++domain_->depth_;
}

CodeDomain::CallScope::~CallScope() {
    // With nested calls the depth goes 2, 1, 0, and only the last scope closes.
    if (--domain_->depth_ == 0 && domain_->closeOnReturn_)
        domain_->close();
}

}  // namespace platform::module
