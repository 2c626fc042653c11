/*
 * Answers each GET or POST on a background httplib server from a table the test fills in. One
 * catch-all lambda turns the library's request into a Received, lets answer() record it and run
 * its handler, holds the reply back in wait(), then copies it into the library's response. The
 * test's thread and the server's threads share the routes, the recorded requests and the stop
 * flag, so one mutex guards all three.
 */
#include "fakes/http/LocalServer.h"

#include "fakes/http/SelfSignedCertificate.h"

#include <chrono>
#include <stdexcept>

#include <strings.h>

#include <httplib.h>

namespace fakes::http {

namespace {
Received toReceived(const httplib::Request& req) {
    Received r{req.method, req.path, {}, req.body, {}};
    // The path carries no query, so it is cut from the raw target: "/a?x=1" gives "x=1", and a
    // target without "?" leaves it empty.
    auto q = req.target.find('?');
    if (q != std::string::npos)
        r.query = req.target.substr(q + 1);
    for (const auto& [name, value] : req.headers)
        r.headers.emplace_back(name, value);
    return r;
}
std::unique_ptr<httplib::Server> makeServer(Transport transport) {
    if (transport == Transport::Plain)
        return std::make_unique<httplib::Server>();
    // The server takes its own references to the certificate and key.
    SelfSignedCertificate certificate;
    return std::make_unique<httplib::SSLServer>(certificate.certificate(), certificate.key());
}
}  // namespace

std::optional<std::string> Received::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (strcasecmp(n.c_str(), name.c_str()) == 0)
            return v;
    return std::nullopt;
}

LocalServer::LocalServer(Transport transport)
    : server_(makeServer(transport)), transport_(transport) {
    // One request per connection and short reads, so that stopping never waits on an idle
    // connection.
    server_->set_keep_alive_max_count(1);
    server_->set_read_timeout(1, 0);
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        Reply reply = answer(toReceived(req));
        wait(reply.delayMs);
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name, value);
        res.set_content(reply.body, reply.contentType.c_str());
    };
    // The pattern takes any path, so a request without a route is still recorded before it gets
    // its 404.
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    // Binding on this thread gives url() its port before the constructor returns, and lets a
    // failure throw while there is no thread to join.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("LocalServer: no free port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() before the accept loop runs would be lost, so wait for it (bounded).
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
    {
        // The flag changes under the mutex, so a wait() between its check and its sleep cannot
        // miss the notification. Without the wake-up, the join below would last as long as the
        // longest delayed reply.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LocalServer::url(const std::string& path) const {
    std::string scheme = transport_ == Transport::Plain ? "http" : "https";
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalServer::route(const std::string& method, const std::string& path, Reply reply) {
    route(method, path, [reply](const Received&) { return reply; });
}

void LocalServer::route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    // A later route for the same method and path replaces the earlier one.
    routes_[{method, path}] = std::move(handler);
}

std::vector<Received> LocalServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

size_t LocalServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

Reply LocalServer::answer(const Received& request) {
    // The handler is copied out and run without the lock, so it may call route() or received()
    // itself, and replacing its route meanwhile does not disturb it.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(request);
        auto it = routes_.find({request.method, request.path});
        if (it != routes_.end())
            handler = it->second;
    }
    if (!handler)
        return Reply(404, "no route");
    return handler(request);
}

void LocalServer::wait(int delayMs) {
    if (delayMs <= 0)
        return;
    std::unique_lock lock(mutex_);
    stopCv_.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return stopping_; });
}

}  // namespace fakes::http
