/*
 * Sends usage events to Flurry and Google Analytics through one lazily made instance. The
 * constructor reads both build settings, tries to start each service and records the outcome in
 * two flags, which the static tracking calls then test before they reach an extension. Flurry gets
 * the event with its parameters, while Analytics gets just the event's name, as a screen view.
 * Each static call except shutdown and instance() makes the instance if there is none, so the
 * first event can itself start the services.
 */
#include "host/qmgamewrapper/tracking/TrackingManager.h"

#include "host/qmgamewrapper/ALSettings.h"
#include "host/qmgamewrapper/QMGameWrapper.h"
#include "platform/ext/ContextSlot.h"

namespace qmgamewrapper::tracking {

using platform::ext::ContextSlot;
using platform::ext::ExtensionContext;
using platform::value::Value;

// Null before the first use and again after shutdown().
std::unique_ptr<TrackingManager> TrackingManager::instance_;

namespace {

// The function-local slot is shared by all callers. Its result can be null, so callers test it on
// each use.
ExtensionContext* flurry() {
    static ContextSlot slot(TrackingManager::FLURRY_EXTENSION_ID, "");
    return slot.get();
}

ExtensionContext* analytics() {
    static ContextSlot slot(TrackingManager::ANALYTICS_EXTENSION_ID, "");
    return slot.get();
}

}  // namespace

TrackingManager::TrackingManager() {
    // The id and the key are secrets of the build: neither reaches a log line.
    if (auto id = ALSettings::getSetting("ana")) {
        auto* ga = analytics();
        // A present extension is not enough: it must also answer that it is supported before the
        // flag is set.
        if (ga && ga->call("isSupported").value.asBool()) {
            // The id must be stored before the launch view goes out, because sendScreenView reads
            // it from the member.
            trackingId_ = *id;
            analytics_ = true;
            sendScreenView(LAUNCH_SCREEN);
        } else {
            QMGameWrapper::debug("TrackingManager: Google Analytics is not supported here");
        }
    }
    if (auto key = ALSettings::getSetting("flr")) {
        auto* f = flurry();
        // The flag follows the result of startSession, so later events skip Flurry when the
        // session did not start.
        if (f && f->call("startSession", *key).ok())
            flurry_ = true;
        else
            QMGameWrapper::debug("Problem setting up flurry.");
    }
}

TrackingManager& TrackingManager::getInstance() {
    if (!instance_)
        instance_.reset(new TrackingManager());
    return *instance_;
}

// Unlike getInstance(), this creates nothing, so asking which services are in use cannot start
// them.
const TrackingManager* TrackingManager::instance() {
    return instance_.get();
}

void TrackingManager::start() {
    getInstance();
}

void TrackingManager::shutdown() {
    instance_.reset();
}

void TrackingManager::sendScreenView(const std::string& name) const {
    if (auto* ga = analytics())
        ga->call("sendScreenView", trackingId_, name);
}

void TrackingManager::trackCustomEvent(const std::string& name) {
    auto& self = getInstance();
    QMGameWrapper::debug("TrackingManager: " + name);
    if (self.flurry_)
        if (auto* f = flurry())
            f->call("logEvent", name);
    if (self.analytics_)
        self.sendScreenView(name);
}

void TrackingManager::trackCustomEventWithParams(const std::string& event, const Value& params) {
    auto& self = getInstance();
    QMGameWrapper::debug("TrackingManager:: trackCustomEventWithParams - " + event);
    if (self.flurry_) {
        if (auto* f = flurry()) {
            // A null value is left out of the call, so the native side gets one argument and not
            // two.
            if (params.isNull())
                f->call("logEvent", event);
            else
                f->call("logEvent", event, params);
        }
    }
    if (self.analytics_)
        self.sendScreenView(event);
}

void TrackingManager::endSession() {
    if (!getInstance().flurry_)
        return;
    if (auto* f = flurry())
        f->call("endSession");
}

}  // namespace qmgamewrapper::tracking
