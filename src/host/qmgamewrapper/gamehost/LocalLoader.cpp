/*
 * Defers the loading to a later turn of the run loop, then checks the file, finds its entry class
 * and starts the entry object, reporting the outcome as an event on itself. unload() goes the
 * other way: it stops the entry object while its code is still there, then unloads the module.
 */
#include "host/qmgamewrapper/gamehost/LocalLoader.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/FileStorage.h"
#include "platform/events/Event.h"
#include "platform/module/ModuleFiles.h"
#include "platform/runtime/Log.h"
#include "platform/storage/FileAddress.h"

namespace qmgamewrapper::gamehost {

using platform::module::Module;
using platform::module::ModuleFiles;
using platform::storage::FileAddress;
using platform::storage::FileRoot;

void LocalLoader::load(const std::string& address) {
    auto* loop = platform::runtime::RunLoop::current();
    if (!loop) {
        fail("no run loop");
        return;
    }
    // The handle is kept so that unload() can cancel a load that has not had its turn.
    fetch_ = loop->callLater(0, [this, address] { onBytes(address); });
}

void LocalLoader::onBytes(const std::string& address) {
    const auto parsed = FileAddress::parse(address);
    // An address that does not parse and one in the documents folder are both turned away before
    // any file is read.
    if (!parsed || parsed->root() == FileRoot::Documents) {
        fail("no module may be loaded from " + address);
        return;
    }
    // The packaged module must match the digest the build recorded, a stored copy its
    // signature.
    std::string error;
    auto module =
        parsed->root() == FileRoot::Application
            ? ModuleFiles::loadFromApplication(parsed->relative(), &error)
            : ModuleFiles::loadFromStorage(
                  parsed->relative(),
                  ALSettings::getSetting(FileStorage::PUBLIC_KEY_SETTING).value_or(""), &error);
    if (!module) {
        fail(error);
        return;
    }
    auto entry = module->findClass(ENTRY_CLASS, &error);
    if (!entry) {
        fail(error);
        return;
    }
    // Stored before the start call, so that unload() can undo a start that fails.
    module_ = std::move(module);
    // The entry object is placed now, so that it makes its end of the bridge before the
    // host handles the end of the load.
    auto started = entry->call(ENTRY_START, {className()});
    if (!started.ok()) {
        // Unloading comes before the report, so listeners to the error find no module in
        // content().
        unload();
        fail(started.error);
        return;
    }
    dispatchEventWith(COMPLETE);
}

void LocalLoader::fail(const std::string& text) {
    platform::events::Event event(IO_ERROR, false, text);
    dispatchEvent(event);
}

void LocalLoader::unload() {
    // Done even when no module is loaded, since a load may still be waiting.
    fetch_.cancel();
    if (!module_)
        return;
    if (auto entry = module_->findClass(ENTRY_CLASS))
        entry->call(ENTRY_STOP);
    // The name is copied out because the module is gone by the time of the log line.
    const std::string name = module_->name();
    module_->unload();
    module_.reset();
    platform::runtime::Log::debug("LocalLoader: unloaded " + name);
}

}  // namespace qmgamewrapper::gamehost
