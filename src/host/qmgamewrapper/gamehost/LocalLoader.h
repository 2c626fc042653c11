#pragma once

#include <optional>
#include <string>

#include "platform/classic/Group.h"
#include "platform/module/Module.h"
#include "platform/runtime/RunLoop.h"

namespace qmgamewrapper::gamehost {

/// The loader of the game module: fetches the file's bytes, loads them from memory into a
/// code domain of their own and places the module's entry object under itself, telling it its
/// own class name, by which the game knows that the host loaded it. It reports "complete" or
/// "ioError" (data: the error text) on itself, never inside load().
class LocalLoader : public platform::classic::Group {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* IO_ERROR = "ioError";
    /// The game module's entry class and its operations (the module's own names).
    static constexpr const char* ENTRY_CLASS = "hidden_objects.EngineWrapper";
    static constexpr const char* ENTRY_START = "start";
    static constexpr const char* ENTRY_STOP = "stop";

    /// The host package in the qualified form the game reads.
    std::string className() const override { return "moss.qmgamewrapper.LocalLoader"; }

    /// `address` names a file of the application folder, which loads only when it matches
    /// its recorded digest, or a stored copy ("app-storage:/"), which loads only when its
    /// signature verifies.
    void load(const std::string& address);
    /// Ends the entry object and unloads the module with everything it runs. Safe to repeat.
    void unload();

    /// The loaded module, once "complete" was reported.
    const std::optional<platform::module::Module>& content() const { return module_; }

private:
    void onBytes(const std::string& address);  // the file's turn: read, check and load
    void fail(const std::string& text);

    std::optional<platform::module::Module> module_;
    platform::runtime::LoopHandle fetch_;
};

}  // namespace qmgamewrapper::gamehost
