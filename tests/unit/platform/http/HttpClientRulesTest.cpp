/*
 * Checks which requests the client refuses, what a failure may write to the log, and how
 * cancelling a request, dropping its handle or destroying its client silences the callbacks.
 * Refusals are proved by the server's request count as well as by the outcome. The tests for
 * silence keep the loop running past the moment the reply was due, since a counter still at zero
 * proves nothing before that.
 */
#include "HttpFixture.h"
#include "platform/runtime/Log.h"

using namespace platform::http;
using fakes::http::Reply;
using platform::runtime::LogCapture;

TEST_F(HttpFixture, RefusedAddressesAreSecurityErrorsWithoutTraffic) {
    std::string port = std::to_string(server.port());
    for (const std::string& address : std::vector<std::string>{
             "http://example.com/",
             "http://0.0.0.0:" + port + "/x",
             "http://[::ffff:127.0.0.1]:" + port + "/x",
             "ftp://127.0.0.1:" + port + "/x",
             "file:///etc/hosts",
             "not an address",
         }) {
        LogCapture quiet;
        send(Request::get(address));
        EXPECT_EQ(result->outcome, Outcome::SecurityError) << address;
        EXPECT_EQ(result->status, 0);
    }
    // Several addresses above carry this server's port, so a request that slipped out could be
    // counted here.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpFixture, LoopbackByNameIsAllowed) {
    server.route("GET", "/hello", Reply(200, "hi"));
    send(Request::get("http://localhost:" + std::to_string(server.port()) + "/hello"));
    EXPECT_TRUE(result->ok()) << result->error;
}

TEST_F(HttpFixture, RedirectToARefusedAddressIsNotFollowed) {
    std::string port = std::to_string(server.port());
    server.route("GET", "/away",
                 Reply(302).withHeader("Location", "http://0.0.0.0:" + port + "/landed"));
    server.route("GET", "/landed", Reply(200, "should not be reached"));
    LogCapture quiet;
    send(Request::get(server.url("/away")));
    EXPECT_EQ(result->outcome, Outcome::SecurityError);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(HttpFixture, FailedTlsHandshakeIsASecurityError) {
    // The local server speaks plain HTTP, so no TLS session can be made with it.
    LogCapture quiet;
    send(Request::get("https://127.0.0.1:" + std::to_string(server.port()) + "/hello"));
    EXPECT_EQ(result->outcome, Outcome::SecurityError);
}

TEST_F(HttpFixture, UntrustedCertificateIsASecurityError) {
    fakes::http::LocalServer tls(fakes::http::Transport::SelfSignedTls);
    tls.route("GET", "/hello", Reply(200, "hi"));
    // Guards the setup: if the address were not https, the request below would never look at a
    // certificate.
    ASSERT_EQ(tls.url("/hello").rfind("https://127.0.0.1:", 0), 0u);
    LogCapture quiet;
    send(Request::get(tls.url("/hello")));
    EXPECT_EQ(result->outcome, Outcome::SecurityError) << result->error;
    // The handshake fails before a request is written, so the server never gets to see one.
    EXPECT_EQ(tls.requestCount(), 0u);
}

TEST_F(HttpFixture, HeaderThatBreaksItsLineIsRefusedUnsent) {
    // The cases are a line break in the value, one in the name, a colon inside the name and an
    // empty name. Sent as it stands, the first would put a second header, X-Evil, on the wire.
    for (Header bad : {Header{"dso-tessid", "id\r\nX-Evil: 1"}, Header{"X-A\n", "v"},
                       Header{"X-A: b", "v"}, Header{"", "v"}}) {
        Request request = Request::get(server.url("/hello"));
        request.headers = {bad};
        LogCapture quiet;
        send(request);
        EXPECT_EQ(result->outcome, Outcome::IoError) << bad.name;
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpFixture, FailureLogNamesHostOnlyNeverIdsOrHeaders) {
    server.route("GET", "/api/logStat", Reply(500, "oops"));
    // The marker sits in both the query and a header, so one search through the log lines covers
    // both. The expected line keeps method, host and status, and leaves out even the port and the
    // path.
    Request request = Request::get(server.url("/api/logStat?d=SECRET-ID"));
    request.headers = {{"dso-tessid", "SECRET-ID"}};
    LogCapture log;
    send(request);
    EXPECT_TRUE(log.contains("http: GET 127.0.0.1: http status 500"));
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(HttpFixture, CancelledOrDroppedRequestDeliversNothing) {
    server.route("GET", "/soon", Reply(200, std::string(100000, 'x')).after(50));
    server.route("GET", "/later", Reply(200, "done").after(300));
    for (bool drop : {false, true}) {
        int calls = 0;
        // Held by pointer so that the handle can be destroyed at a chosen moment, which is the
        // second way to give up a request. The result and progress callbacks share one counter, so
        // a call to either is noticed.
        auto first = std::make_unique<RequestHandle>(client.send(
            Request::get(server.url("/soon")), [&](const Result&) { ++calls; },
            [&](uint64_t, uint64_t) { ++calls; }));
        if (drop) {
            first.reset();
        } else {
            first->cancel();
        }
        // By the time the later request ends, the first one has long had its reply.
        send(Request::get(server.url("/later")));
        EXPECT_TRUE(result->ok());
        EXPECT_EQ(calls, 0) << (drop ? "dropped" : "cancelled");
        if (first) {
            EXPECT_FALSE(first->pending());
        }
    }
}

TEST_F(HttpFixture, CancelFromInsideAProgressReportStopsEverything) {
    server.route("GET", "/big", Reply(200, std::string(2000000, 'x'), "application/octet-stream"));
    server.route("GET", "/later", Reply(200, "done").after(200));
    int reports = 0;
    bool finished = false;
    RequestHandle big = client.send(
        Request::get(server.url("/big")), [&](const Result&) { finished = true; },
        [&](uint64_t, uint64_t) {
            ++reports;
            // big is captured by reference before send has returned its value, so this relies on
            // no report arriving from inside send.
            big.cancel();
        });
    send(Request::get(server.url("/later")));
    // The report that does the cancelling may be counted, but none after it. Zero also passes.
    EXPECT_LE(reports, 1);
    EXPECT_FALSE(finished);
}

TEST_F(HttpFixture, ClientGoneWithRequestsInFlightCallsNobody) {
    server.route("GET", "/slow", Reply(200, "late").after(200));
    int calls = 0;
    RequestHandle orphan;
    {
        HttpClient shortLived(loop);
        orphan =
            shortLived.send(Request::get(server.url("/slow")), [&](const Result&) { ++calls; });
        // Waits until the request has reached the server, otherwise the client could be destroyed
        // before anything was in flight.
        ASSERT_TRUE(fakes::http::runUntil(loop, [&] { return server.requestCount() == 1; }));
    }
    // The handle outlives its client, and cancelling through it must then be harmless. The 300 ms
    // that follow outlast the server's delay of 200 ms.
    orphan.cancel();
    loop.runFor(300);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpFixture, CurrentClientIsTheLatestAlive) {
    EXPECT_EQ(HttpClient::current(), &client);
    {
        HttpClient other(loop);
        EXPECT_EQ(HttpClient::current(), &other);
    }
    // The fixture's client is still alive here, yet the result is null: when the newest client
    // goes, the one before it does not become current again.
    EXPECT_EQ(HttpClient::current(), nullptr);
}
