#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/module/Module.h"

namespace fakes::host {

/// A stand-in for the host shell, for tests of the game's end of the bridge. It loads a game
/// module the way the host does (the file's bytes into a code domain of their own), finds the
/// bridge class, fills its fields, and records every command the game sends and every call of
/// the host facade by name.
class FakeHost {
public:
    struct Command {
        std::string name;
        std::string gameId;
        platform::value::List args;
    };
    struct FacadeCall {
        std::string name;
        platform::value::List args;
    };
    enum class Order { HostFirst, GameFirst };

    static constexpr const char* kBridgeClass = "dazavirov.DAZaviROV";

    /// The operations of the host shell's facade; the game's other names find nothing.
    static const std::vector<std::string>& facadeOperations();

    /// The game module packaged in the application folder: ${HO_APP_DIR}/game.clip.
    static std::filesystem::path gameModuleFile();

    /// Loads the module file; throws when it cannot be read or loaded, or has no bridge.
    explicit FakeHost(const std::filesystem::path& moduleFile = gameModuleFile());

    platform::module::Module& module() { return *module_; }
    const platform::module::ModuleClass& bridge() const { return *bridge_; }
    /// Another class of the loaded module; throws when it has none of that name.
    platform::module::ModuleClass gameClass(const std::string& qualifiedName) const;

    /// Makes a facade operation answer with a handler (which may throw) instead of null.
    void setFacadeHandler(const std::string& name, platform::value::Function handler);
    void setFacadeResult(const std::string& name, platform::value::Value result);
    /// Takes an operation out of the facade, as a host that lacks the method.
    void removeFacadeOperation(const std::string& name);
    /// Runs when the game sends that command, after it is recorded.
    void onCommand(const std::string& name, std::function<void(const Command&)> reaction);

    /// Writes the fields as the host does after the load: platform, player name "Guest", the
    /// facade and the three button flags (true, true, false). A write the game refuses is
    /// recorded in errors().
    void fillFields(const std::string& platformName = "desktop");
    /// The host's side of the handshake: hands over the command callback.
    void containerReady();
    /// Plays the handshake in the given order, the host's side as the host plays it: fields,
    /// command callback, then the platform again with "qmSetPlatform". `gameReady` runs the
    /// game's side.
    void handshake(Order order, const std::function<void()>& gameReady);

    /// Sends a container message with the host's one parameter, 0.
    void sendMessage(const std::string& type);
    /// Writes the platform again and sends "qmSetPlatform".
    void setPlatform(const std::string& platformName);
    void pause() { sendMessage("qmwGamePausing"); }
    void resume() { sendMessage("qmwGameResumed"); }
    void backKey() { sendMessage("qmUserPressedBackButton"); }
    void rewardVideoComplete() { sendMessage("rewardVideoComplete"); }
    void rewardVideoFail() { sendMessage("rewardVideoFail"); }
    void rewardVideoDismissed() { sendMessage("rewardVideoDismissed"); }
    /// Disconnects and unloads the game: "qmwGameQuitting", the bridge's disposal, unload.
    void unloadGame();

    const std::vector<Command>& commands() const { return commands_; }
    std::vector<std::string> commandNames() const;
    const std::vector<FacadeCall>& facadeCalls() const { return facadeCalls_; }
    std::vector<std::string> facadeCallNames() const;
    const std::vector<std::string>& errors() const { return errors_; }

private:
    platform::value::Value facade();
    void check(const platform::module::Result& result, const std::string& what);

    std::map<std::string, platform::value::Function> handlers_;
    std::map<std::string, std::function<void(const Command&)>> reactions_;
    std::vector<Command> commands_;
    std::vector<FacadeCall> facadeCalls_;
    std::vector<std::string> errors_;
    bool fieldsFilled_ = false;
    // Declared last so that the module, whose statics hold this host's functions, goes first.
    std::optional<platform::module::Module> module_;
    std::optional<platform::module::ModuleClass> bridge_;
};

}  // namespace fakes::host
