#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace fakes::http {

/// What a route answers.
struct Reply {
    Reply() = default;
    Reply(int status, std::string body = {}, std::string contentType = "text/plain")
        : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
    Reply& withHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    Reply& after(int ms) {
        delayMs = ms;
        return *this;
    }

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
    /// Waits this long before answering (cut short when the server stops).
    int delayMs = 0;
};

/// A request as the server received it.
struct Received {
    std::string method;
    std::string path;
    /// The query, as sent, without the "?".
    std::string query;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    /// The first header of that name, compared without case.
    std::optional<std::string> header(const std::string& name) const;
};

/// How a local server speaks: plain HTTP, or TLS with a self-signed certificate that a
/// verifying client must refuse.
enum class Transport { Plain, SelfSignedTls };

/// A local HTTP server on 127.0.0.1 and a free port, for tests of clients of the network.
/// Routes are scripted by the test and may change while it runs; a request without a route
/// gets 404. Handlers run on the server's threads. Stops and joins in the destructor.
class LocalServer {
public:
    using Handler = std::function<Reply(const Received&)>;

    explicit LocalServer(Transport transport = Transport::Plain);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" (or "https://...") followed by the path.
    std::string url(const std::string& path = "/") const;

    /// Answers requests of the method ("GET", "POST") on the exact path with a fixed reply.
    void route(const std::string& method, const std::string& path, Reply reply);
    /// Answers them with what the handler makes of each request.
    void route(const std::string& method, const std::string& path, Handler handler);

    /// Every request received so far, in order.
    std::vector<Received> received() const;
    size_t requestCount() const;

private:
    Reply answer(const Received& request);
    void wait(int delayMs);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    Transport transport_;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> routes_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace fakes::http
