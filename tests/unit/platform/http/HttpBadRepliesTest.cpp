/*
 * Feeds the client replies that break HTTP, exceed the body limit or nest JSON too deeply, and
 * checks the outcome and error text. The raw replies come from a plain socket server on its own
 * thread, the others from the fixture's server. A raw server answers one connection only, so each
 * request to one needs a fresh object.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "HttpFixture.h"
#include "platform/runtime/Log.h"

using namespace platform::http;
using fakes::http::Reply;
using platform::runtime::LogCapture;

namespace {

// A server on 127.0.0.1 that answers one connection with fixed bytes, whatever was asked,
// then closes it: for replies no HTTP server would send.
class RawServer {
public:
    explicit RawServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed port asks the system for a free one, which getsockname reads back once bind
        // has chosen it.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses the listening socket at once. A client that
        // connects before accept is reached waits in the backlog.
        thread_ = std::thread([this] { answerOne(); });
    }
    // The shutdown wakes an accept that is still waiting because no client came, so that join can
    // return. The descriptor is closed only after the thread has stopped using it.
    ~RawServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void answerOne() {
        int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        ::recv(client, request, sizeof request, 0);
        // send may take only part of the bytes, so each turn goes on from where the last one
        // stopped. With MSG_NOSIGNAL a client that hung up early gives an error return instead of
        // a SIGPIPE that would end the test program.
        for (size_t sent = 0; sent < reply_.size();) {
            ssize_t n = ::send(client, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
        ::close(client);
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace

TEST_F(HttpFixture, AReplyThatIsNotHttpIsAnInputOutputError) {
    LogCapture quiet;
    // The three cases are another protocol's greeting, 5000 bytes without a line end, and a
    // connection closed without a single byte.
    for (const std::string& garbage :
         {std::string("SSH-2.0-OpenSSH_9.2\r\n"), std::string(5000, '\x07'), std::string()}) {
        RawServer raw(garbage);
        send(Request::get(raw.url()));
        EXPECT_EQ(result->outcome, Outcome::IoError) << result->error;
        EXPECT_FALSE(result->error.empty());
    }
}

TEST_F(HttpFixture, ABodyLongerThanTheLimitEndsTheTransfer) {
    LogCapture quiet;
    const std::string body(5000, 'x');
    // One announces its length, one runs until the connection closes.
    RawServer announced("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + body);
    RawServer unannounced("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    for (const auto* raw : {&announced, &unannounced}) {
        Request request = Request::get(raw->url());
        request.maxBodyBytes = 1000;
        send(request);
        EXPECT_EQ(result->outcome, Outcome::IoError);
        EXPECT_EQ(result->error, "reply body larger than 1000 bytes");
        // What had arrived before the limit was hit is not handed over as a partial body.
        EXPECT_TRUE(result->body.empty());
    }
    server.route("GET", "/fits", Reply(200, body));
    Request request = Request::get(server.url("/fits"));
    // The limit is inclusive: a body of exactly 5000 bytes still passes.
    request.maxBodyBytes = 5000;
    send(request);
    EXPECT_TRUE(result->ok());
    EXPECT_EQ(result->body, body);
    EXPECT_EQ(Request().maxBodyBytes, 16u * 1024 * 1024);
}

TEST_F(HttpFixture, AReplyNestedTooDeepIsNoJson) {
    server.route("GET", "/deep", Reply(200, std::string(100000, '['), "application/json"));
    send(Request::get(server.url("/deep")));
    ASSERT_TRUE(result->ok());
    std::string why;
    EXPECT_FALSE(result->json(&why));
    EXPECT_EQ(why, "JSON nested deeper than 512 levels");
}
