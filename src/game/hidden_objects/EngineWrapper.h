#pragma once

#include <memory>
#include <string>

namespace hidden_objects {

class Engine;

/// The game's entry class: finds out who loaded the module, does the game's side of the
/// host handshake when hosted, and then makes the Engine.
class EngineWrapper {
public:
    static constexpr const char* CLASS_NAME = "hidden_objects.EngineWrapper";

    /// Starts the game once; parentClassName is the loader's qualified class name (empty
    /// when the game runs alone).
    static void start(const std::string& parentClassName = "");
    /// Ends the game's objects (before the run loop they use goes away).
    static void shutdown();
    /// The running wrapper, or null.
    static EngineWrapper* instance();

    EngineWrapper();
    ~EngineWrapper();

    /// Whether a loader of that class name is the host shell.
    static bool isHostClass(const std::string& parentClassName);
    /// Handles uncaught errors with the game's three debug lines.
    static void reportError(const std::string& message, const std::string& stackTrace = "");

    std::string gameID;
    bool gameInsideQMWrapper = false;
    Engine* engine() const { return engine_.get(); }

private:
    void addedToStage(const std::string& parentClassName);
    void addEngine();

    std::unique_ptr<Engine> engine_;
    // Tells the bridge's listener that the wrapper is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace hidden_objects
