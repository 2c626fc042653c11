/*
 * Holds each waiting notification in a map by id, next to the run-loop handle for its due time.
 * schedule() books a callback that carries only the id; when it runs, fire() looks the id up,
 * takes the entry out and dispatches its data as an event.
 */
#include "platform/sys/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/runtime/Log.h"

namespace platform::sys {

namespace {
bool& supported() {
    static bool flag = false;
    return flag;
}
}  // namespace

bool LocalNotifications::isSupported() {
    return supported();
}

void LocalNotifications::setSupported(bool flag) {
    supported() = flag;
}

void LocalNotifications::schedule(LocalNotification notification) {
    if (!std::isfinite(notification.fireDate)) {
        runtime::Log::debug("LocalNotifications: refused notification " +
                            std::to_string(notification.id) + " without a due time");
        return;
    }
    auto* loop = runtime::RunLoop::current();
    if (!loop)
        throw std::logic_error("LocalNotifications used with no run loop");
    int32_t id = notification.id;
    // emplace() below leaves an existing entry alone, so an old one of this id has to go first or
    // the new notification would be dropped.
    pending_.erase(id);
    auto due = loop->callAt(notification.fireDate, [this, id] { fire(id); });
    pending_.emplace(id, Pending{std::move(notification), std::move(due)});
}

void LocalNotifications::cancel(int32_t id) {
    pending_.erase(id);
}

void LocalNotifications::cancelAll() {
    pending_.clear();
}

std::vector<LocalNotification> LocalNotifications::scheduled() const {
    std::vector<LocalNotification> out;
    for (const auto& [id, p] : pending_)
        out.push_back(p.notification);
    // The map is walked by rising id and the sort is stable, so ids 7 and 3 with the same due time
    // come out as 3, 7.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.fireDate < b.fireDate; });
    return out;
}

void LocalNotifications::fire(int32_t id) {
    auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    it->second.due.release();
    LocalNotification n = std::move(it->second.notification);
    // The entry is gone before listeners run, so a listener can schedule or cancel the same id
    // without disturbing the data being sent.
    pending_.erase(it);
    value::Value data = value::Value::record();
    data.set("id", n.id);
    data.set("title", n.title);
    data.set("body", n.body);
    data.set("actionLabel", n.actionLabel);
    data.set("actionData", n.actionData);
    dispatchEventWith(NOTIFICATION_RECEIVED, false, std::move(data));
}

}  // namespace platform::sys
