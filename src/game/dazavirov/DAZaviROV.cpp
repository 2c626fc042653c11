/*
 * Connects a game to its host shell and keeps the state of that connection. Commands pass through
 * command() and send() to the callback the host handed over, while direct calls pass through
 * callHost() and apiCall() to a named operation of wrapperAPI. Host messages come in through
 * onContainerMessage() and leave as events on the instance. create() must come first, and commands
 * also need containerReady(); gameReady() and containerReady() may come in either order. dispose()
 * ends the connection, after which create() can make a new instance.
 */
#include "game/dazavirov/DAZaviROV.h"

#include <algorithm>
#include <stdexcept>

#include "game/dazavirov/BridgeNames.h"
#include "game/dazavirov/events/QMGameEvent.h"
#include "platform/runtime/Log.h"

namespace dazavirov {

using ::platform::events::Event;
using ::platform::runtime::Log;
using ::platform::value::Function;
using ::platform::value::List;
using ::platform::value::Value;

namespace {

constexpr const char* kAlreadyInitialized = "DAZaviROV Already Initialized.";
constexpr const char* kNotInitialized = "DAZaviROV Not initialized; call create(Stage,gameId).";
constexpr const char* kNotReady = "API not ready; wait for QMGameEvent.CONTAINER_READY.";
constexpr const char* kPlatformPending = "willBeSetAfterAPIReadyEvent";

// Compares ownership, not the listener's value, so it works on an expired reference without
// locking it. The stored weak reference keeps the control block allocated, so a new listener
// cannot be mistaken for a dead one.
bool sameListener(const std::weak_ptr<const ::platform::events::Listener>& a,
                  const ListenerRef& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

std::string DAZaviROV::platform;
std::string DAZaviROV::playerName = "NotSet";
Value DAZaviROV::wrapperAPI;
bool DAZaviROV::gameHandlesBackButton = false;
std::unique_ptr<ConfigAPI> DAZaviROV::config;
std::unique_ptr<GamedataAPI> DAZaviROV::gamedata;
const CoinsAPI DAZaviROV::coins;
const InsightsAPI DAZaviROV::insights;
std::shared_ptr<DAZaviROV> DAZaviROV::instance_;
bool DAZaviROV::gameReady_ = false;
bool DAZaviROV::containerReady_ = false;
Value DAZaviROV::containerCallback_;
uint64_t DAZaviROV::connection_ = 0;

DAZaviROV::DAZaviROV(std::string gameId) : gameId_(std::move(gameId)) {
    // Replaces whatever the field held with a placeholder, so a platform name written before
    // create() does not survive it.
    platform = kPlatformPending;
}

DAZaviROV& DAZaviROV::create(::platform::events::EventDispatcher& /*stage*/,
                             const std::string& gameId) {
    if (instance_)
        throw std::runtime_error(kAlreadyInitialized);
    // The constructor is private, which rules out std::make_shared; hence the explicit new.
    instance_ = std::shared_ptr<DAZaviROV>(new DAZaviROV(gameId));
    gamedata = std::unique_ptr<GamedataAPI>(new GamedataAPI());
    // A fresh object resets the switches to false, so the host has to write them after this point.
    config = std::make_unique<ConfigAPI>();
    return *instance_;
}

DAZaviROV& DAZaviROV::getInstance() {
    if (!instance_)
        throw std::runtime_error(kNotInitialized);
    return *instance_;
}

bool DAZaviROV::exists() {
    return instance_ != nullptr;
}

bool DAZaviROV::isContainerReady() const {
    return containerReady_;
}

// Whichever side reports second completes the handshake. dispose() leaves gameReady_ set, so for a
// later instance the host's containerReady() is what triggers it.
void DAZaviROV::gameReady() {
    getInstance();
    if (gameReady_)
        return;
    gameReady_ = true;
    if (containerReady_)
        completeHandshake();
}

void DAZaviROV::containerReady(const Value& callback) {
    // Callback and flag are stored before the handshake runs, because the handshake sends a
    // command, and listeners of CONTAINER_READY may send their own.
    containerCallback_ = callback;
    containerReady_ = true;
    if (gameReady_)
        completeHandshake();
}

void DAZaviROV::completeHandshake() {
    // The local copy keeps the instance alive while the game's start code runs, even if the
    // host disconnects the game from inside it.
    std::shared_ptr<DAZaviROV> api = instance_;
    if (!api)
        return;
    const std::string gameId = api->gameId_;
    // If start code disposes of the bridge, the count moves, say from 0 to 1, and GAME_READY is
    // skipped; send() would throw by then, as containerReady_ is false again.
    const uint64_t connection = connection_;
    events::QMGameEvent ready(events::QMGameEvent::CONTAINER_READY);
    api->dispatchEvent(ready);
    if (connection == connection_)
        send(BridgeNames::GAME_READY, gameId, {});
}

void DAZaviROV::onContainerMessage(const std::string& type, const List& parameters) {
    Log::debug("on container message:" + type + "/" + std::to_string(parameters.size()));
    // Messages that arrive before gameReady() are dropped, not queued.
    if (!gameReady_) {
        Log::debug("container msg ignored, game not ready.");
        return;
    }
    const auto eventType = BridgeNames::gameEventFor(type);
    std::shared_ptr<DAZaviROV> api = instance_;
    if (!eventType || !api)
        return;
    // The event is built from the mapped type alone; the parameters serve just for the count in
    // the log line.
    events::QMGameEvent event(*eventType);
    api->dispatchEvent(event);
}

// With no instance this does nothing, and the count stays as it is. The local copy holds the
// object until the listeners are gone and the statics are reset.
void DAZaviROV::dispose() {
    std::shared_ptr<DAZaviROV> api = instance_;
    if (!api)
        return;
    api->disposeListeners();
    instance_.reset();
    // Callbacks wrapped by guarded() before this step now hold an older count and stop reaching
    // the game.
    ++connection_;
    // The host that handed the callback over is going away; a later instance must wait for
    // the next host's handshake instead of calling into this one.
    containerCallback_ = Value();
    containerReady_ = false;
}

// A missing instance is reported before a container that is not ready, because getInstance() runs
// while the arguments of send() are built.
void DAZaviROV::command(const std::string& name, List args) {
    send(name, getInstance().gameId_, std::move(args));
}

void DAZaviROV::send(const std::string& name, const std::string& gameId, List args) {
    if (!containerReady_)
        throw std::runtime_error(kNotReady);
    Log::debug("**dispatch internal:" + name);
    // A copy, because the host may drop its callback (disconnecting the game) while it runs.
    const Value callback = containerCallback_;
    // The host receives three values: the command name, the game id and one nested list with the
    // command's arguments, empty when there are none.
    callback.call({Value(name), Value(gameId), Value(std::move(args))});
}

// Runs one named host operation and contains its exceptions. A missing operation gives an empty
// Value without a report. A throwing one gives the same after a log command, for example "failed
// api call of:submitScore message:timeout error id:0". That report goes through send() and so
// needs a ready container.
Value DAZaviROV::apiCall(const std::string& name, const List& args) {
    // A copy, because a host operation may replace the facade while it runs.
    const Value facade = wrapperAPI;
    const Value operation = facade[name];
    if (!operation.isFunction())
        return {};
    std::string message;
    try {
        return operation.call(args);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    // Host errors carry no number of their own.
    send(BridgeNames::LOG, BridgeNames::FAILED_GAME_ID,
         {"failed api call of:" + name + " message:" + message + " error id:0"});
    return {};
}

// Adds the requirement of a live instance to apiCall(), which lets direct calls fail before
// create() and after dispose().
Value DAZaviROV::callHost(const std::string& name, const List& args) {
    getInstance();
    return apiCall(name, args);
}

// Empty text is still a result; nothing is returned just for values that are not text, such as the
// empty Value of a failed call.
std::optional<std::string> DAZaviROV::textResult(const Value& result) {
    if (!result.isText())
        return std::nullopt;
    return result.asText();
}

Value DAZaviROV::guarded(const Function& callback) {
    if (!callback)
        return {};
    // The count is captured at wrapping time. A callback wrapped at 0 runs while connection_ is 0;
    // after a disposal raises it to 1, the wrapper returns an empty Value instead, even if a new
    // instance exists.
    const uint64_t connection = connection_;
    return Value(Function([callback, connection](const List& args) {
        return connection == connection_ ? callback(args) : Value();
    }));
}

ListenerRef DAZaviROV::listener(::platform::events::Listener fn) {
    return std::make_shared<const ::platform::events::Listener>(std::move(fn));
}

void DAZaviROV::addEventListener(const std::string& type, const ListenerRef& listener,
                                 bool useCapture, int priority, bool useWeakReference) {
    getInstance().addListener(type, listener, useCapture, priority, useWeakReference);
}

// Adding the same listener twice leaves one registration but two records; removeEventListener()
// then clears both.
void DAZaviROV::addListener(const std::string& type, const ListenerRef& listener, bool useCapture,
                            int priority, bool useWeakReference) {
    if (!listener)
        throw std::invalid_argument("DAZaviROV: a listener of \"" + type + "\" is null.");
    // As in the runtime's dispatcher, a second registration of the same listener is ignored.
    if (!findRegistration(type, listener, useCapture)) {
        ::platform::events::ListenerHandle handle;
        // Capture listeners never run: the bridge's dispatcher has no parents to capture from.
        if (!useCapture) {
            ::platform::events::Listener call;
            // The weak form does not own the listener: once it has expired, the call does nothing.
            // The strong form below keeps it alive for as long as the dispatcher holds the call.
            if (useWeakReference)
                call = [weak = std::weak_ptr(listener)](Event& e) {
                    if (auto strong = weak.lock())
                        (*strong)(e);
                };
            else
                call = [listener](Event& e) { (*listener)(e); };
            // The qualified name is required, since the static addEventListener() of this class
            // hides the inherited one.
            handle = EventDispatcher::addEventListener(type, std::move(call), priority);
        }
        registrations_.push_back({type, listener, useCapture, std::move(handle)});
    }
    records_.push_back({type, listener, useCapture, this});
}

// Priority and weakness are not part of the match, so adding a listener again with another
// priority changes nothing. The returned pointer goes into registrations_ and is invalid after the
// vector grows or shrinks.
DAZaviROV::Registration* DAZaviROV::findRegistration(const std::string& type,
                                                     const ListenerRef& listener, bool useCapture) {
    for (auto& r : registrations_)
        if (r.type == type && r.useCapture == useCapture && sameListener(r.listener, listener))
            return &r;
    return nullptr;
}

void DAZaviROV::removeSuperListener(const std::string& type, const ListenerRef& listener,
                                    bool useCapture) {
    Registration* r = findRegistration(type, listener, useCapture);
    if (!r)
        return;
    // The handle must be used before the erase destroys it; the pointer difference then gives the
    // index of the entry.
    r->handle.remove();
    registrations_.erase(registrations_.begin() + (r - registrations_.data()));
}

void DAZaviROV::removeEventListener(const std::string& type, const ListenerRef& listener,
                                    bool useCapture) {
    removeSuperListener(type, listener, useCapture);
    std::erase_if(records_, [&](const ListenerContainer& record) {
        return record.equals(type, listener, useCapture);
    });
}

bool DAZaviROV::hasListenerOfType(const std::string& type) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.type == type; });
}

// Works from the newest record to the oldest. With duplicate records the first one removes the
// registration and the others find nothing left to remove.
void DAZaviROV::disposeListeners() {
    while (!records_.empty()) {
        ListenerContainer& record = records_.back();
        if (hasListenerOfType(record.type))
            removeSuperListener(record.type, record.listener, record.useCapture);
        record.dispose();
        records_.pop_back();
    }
}

}  // namespace dazavirov
