/*
 * Runs transfers on one thread around a libcurl multi handle. Other threads only append to a
 * locked queue and wake the loop; the worker moves queued transfers to its active list, advances
 * them and posts results to the run loop. A transfer leaves the multi handle before it is
 * destroyed, because its destructor cleans up the easy handle.
 */
#include "platform/http/TransferWorker.h"

#include <algorithm>

#include "platform/runtime/Log.h"

namespace platform::http::detail {

namespace {
// Global setup has to come before other libcurl use and is done once per process, however many
// workers are made.
CURLM* makeMulti() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl_multi_init();
}
}  // namespace

TransferWorker::TransferWorker(runtime::RunLoop& loop)
    : loop_(loop), multi_(makeMulti()), thread_([this] { run(); }) {}

TransferWorker::~TransferWorker() {
    // The flag is set before the wake so the woken loop sees it. Only after the join may this
    // thread touch the active list. Transfers still unfinished are dropped without a result.
    stopping_ = true;
    wake();
    thread_.join();
    for (auto& t : active_)
        curl_multi_remove_handle(multi_, t->easy());
    active_.clear();
    incoming_.clear();
    curl_multi_cleanup(multi_);
}

void TransferWorker::add(std::unique_ptr<Transfer> transfer) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    wake();
}

void TransferWorker::wake() {
    curl_multi_wakeup(multi_);
}

// Performing does not block; the poll waits for socket activity, a wake or the time limit. A wake
// that comes before the poll makes it return at once, so a transfer added mid-pass is not left
// waiting.
void TransferWorker::run() {
    while (!stopping_) {
        takeIncoming();
        dropCancelled();
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        curl_multi_poll(multi_, nullptr, 0, kPollMs, nullptr);
    }
}

void TransferWorker::takeIncoming() {
    std::vector<std::unique_ptr<Transfer>> fresh;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short, so add is not held up while libcurl takes the handles.
        fresh.swap(incoming_);
    }
    for (auto& t : fresh) {
        curl_multi_add_handle(multi_, t->easy());
        active_.push_back(std::move(t));
    }
}

void TransferWorker::dropCancelled() {
    for (auto& t : active_)
        if (t->cancelled())
            curl_multi_remove_handle(multi_, t->easy());
    std::erase_if(active_, [](const auto& t) { return t->cancelled(); });
}

void TransferWorker::collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const auto& t) { return t->easy() == msg->easy_handle; });
        if (it == active_.end())
            continue;
        // Copied now because the message does not survive removing the handle.
        CURLcode code = msg->data.result;
        std::unique_ptr<Transfer> done = std::move(*it);
        active_.erase(it);
        curl_multi_remove_handle(multi_, done->easy());
        // No result or final progress is produced for a request cancelled just as it ended.
        if (done->cancelled())
            continue;
        Result result = done->finish(code);
        std::string line = result.ok() ? std::string() : failureLine(done->request(), result);
        // The task takes its own copy of the weak delivery, since the transfer is destroyed at the
        // end of this pass, possibly before the task runs.
        loop_.post([target = done->delivery(), result = std::move(result), line] {
            if (!line.empty())
                runtime::Log::debug(line);
            Delivery::finish(target, result);
        });
    }
}

}  // namespace platform::http::detail
