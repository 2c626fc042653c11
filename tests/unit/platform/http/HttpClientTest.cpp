/*
 * Sends real requests to a local server and checks both ends: what the server received and what
 * the caller was given. A typical test sets a route, calls the fixture's send(), which turns the
 * loop until a result is stored, and then reads that result. Body encodings, status codes, time
 * limits, redirects and progress are covered, and tests that expect a failed transfer hold a log
 * capture meanwhile.
 */
#include <thread>

#include "HttpFixture.h"
#include "platform/http/PercentEncoding.h"
#include "platform/runtime/Log.h"
#include "platform/value/Json.h"

using namespace platform::http;
using fakes::http::Received;
using fakes::http::Reply;
using platform::runtime::LogCapture;

TEST_F(HttpFixture, GetTextIsDeliveredOnTheLoopThread) {
    server.route("GET", "/hello", Reply(200, "hi there").withHeader("X-Kind", "greeting"));
    std::thread::id deliveredOn;
    // Calls the client directly instead of the fixture's send(), because the callback has to
    // record its thread and the next check needs the moment before the loop has run.
    handle = client.send(Request::get(server.url("/hello")), [&](const Result& r) {
        result = r;
        deliveredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(result) << "never delivered inside send";
    ASSERT_TRUE(fakes::http::runUntil(loop, [&] { return result.has_value(); }));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_EQ(result->outcome, Outcome::Complete);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hi there");
    // The server sent the name as X-Kind, so this lookup must ignore case.
    EXPECT_EQ(result->header("x-kind"), "greeting");
    EXPECT_FALSE(handle.pending());
}

TEST_F(HttpFixture, GetBytesKeepsEveryByte) {
    // The length has to be given: the first byte is a NUL, so a string built from the literal
    // alone would be empty.
    std::string bytes("\x00\xFF\x10\x00\x7F", 5);
    server.route("GET", "/blob", Reply(200, bytes, "application/octet-stream"));
    send(Request::get(server.url("/blob")));
    ASSERT_TRUE(result->ok());
    EXPECT_EQ(result->bytes(), (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x00, 0x7F}));
}

TEST_F(HttpFixture, PostFormSendsEncodedVariablesAndHeaders) {
    server.route("POST", "/form", Reply(200, "ok"));
    Request request =
        Request::post(server.url("/form"), Body::form({{"a", "1"}, {"b", "x y&z=?"}}));
    request.headers = {{"dso-tessid", "device-1"}, {"dso-ctx", "googleplay"}};
    send(request);
    ASSERT_TRUE(result->ok());
    auto got = server.received().at(0);
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(got.header("dso-tessid"), "device-1");
    EXPECT_EQ(got.header("dso-ctx"), "googleplay");
    // Compared after decoding, so the test accepts a space sent as either "+" or "%20" but still
    // requires exact values in their order.
    EXPECT_EQ(decodeForm(got.body), (Variables{{"a", "1"}, {"b", "x y&z=?"}}));
}

TEST_F(HttpFixture, PostJsonWithItsContentTypeAndReadTheReply) {
    // The route sends the request body back, so the values read below have been through both
    // writing and parsing. The quote in the name makes escaping necessary.
    server.route("POST", "/echo",
                 [](const Received& r) { return Reply(200, r.body, "application/json"); });
    platform::value::Value payload = platform::value::Value::record();
    payload.set("coins", 12);
    payload.set("name", "a\"b");
    send(Request::post(server.url("/echo"), Body::json(payload)));
    ASSERT_TRUE(result->ok());
    EXPECT_EQ(server.received().at(0).header("Content-Type"), "application/json");
    auto reply = result->json();
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["coins"].asInt(), 12);
    EXPECT_EQ((*reply)["name"].asText(), "a\"b");
}

TEST_F(HttpFixture, PostBodiesArriveWholeWithTheirContentType) {
    server.route("POST", "/echo", Reply(200));
    struct Case {
        Body body;
        // No value means that the header must be absent, which is not the same as present and
        // empty.
        std::optional<std::string> contentType;
    };
    std::vector<Case> cases{
        {Body::text("h\xC3\xA9llo"), "text/plain; charset=utf-8"},
        {Body::binary({0, 255, 1, 0}), "application/octet-stream"},
        // A caller that names no type sends none (libcurl would add a form type otherwise).
        {Body::text("{\"k\":1}", ""), std::nullopt},
        {Body::text("", ""), std::nullopt},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        send(Request::post(server.url("/echo"), cases[i].body));
        ASSERT_TRUE(result->ok());
        // The server keeps requests in order of arrival and each case sends one, so index i is the
        // request just made.
        auto got = server.received().at(i);
        EXPECT_EQ(got.body, cases[i].body.bytes) << i;
        EXPECT_EQ(got.header("Content-Type"), cases[i].contentType) << i;
    }
}

TEST_F(HttpFixture, NonSuccessStatusIsAFailureWithItsCodeAndBody) {
    LogCapture quiet;
    struct Case {
        int status;
        Outcome outcome;
    };
    // Success does not depend on a body, as 204 completes with none. 304 counts as a failure,
    // although in HTTP it is not an error status.
    for (auto c : std::vector<Case>{{500, Outcome::HttpStatus},
                                    {404, Outcome::HttpStatus},
                                    {304, Outcome::HttpStatus},
                                    {204, Outcome::Complete},
                                    {201, Outcome::Complete}}) {
        // The same path is routed again in each round, so the test relies on the newest route
        // replacing the earlier one.
        server.route("GET", "/status", Reply(c.status, c.status == 500 ? "{\"error\":\"x\"}" : ""));
        send(Request::get(server.url("/status")));
        EXPECT_EQ(result->outcome, c.outcome) << c.status;
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->ok(), c.outcome == Outcome::Complete) << c.status;
        if (c.status == 500) {
            EXPECT_EQ(result->body, "{\"error\":\"x\"}");
            EXPECT_EQ(result->error, "HTTP status 500");
        }
    }
}

TEST_F(HttpFixture, BodyThatIsNotJsonIsReportedAsSuch) {
    server.route("GET", "/page", Reply(200, "<html>not json</html>", "text/html"));
    send(Request::get(server.url("/page")));
    // The exchange itself succeeded, so ok() holds. The wrong format shows only when the body is
    // read as JSON.
    ASSERT_TRUE(result->ok());
    std::string why;
    EXPECT_FALSE(result->json(&why));
    EXPECT_FALSE(why.empty());
}

TEST_F(HttpFixture, ServerSlowerThanTheTimeLimitTimesOut) {
    LogCapture quiet;
    server.route("GET", "/slow", Reply(200, "late").after(3000));
    Request request = Request::get(server.url("/slow"));
    // The limit is 200 ms and the reply is due after 3000 ms. The bound of 2000 ms checked below
    // leaves room for a slow machine, yet a client that waited for the reply would exceed it.
    request.timeLimitMs = 200;
    double start = loop.now();
    send(request);
    EXPECT_EQ(result->outcome, Outcome::TimedOut);
    EXPECT_FALSE(result->ok());
    EXPECT_LT(loop.now() - start, 2000.0);
}

TEST_F(HttpFixture, RedirectsAreFollowedUpToTheLimit) {
    LogCapture quiet;
    // /r3 -> /r2 -> /r1 -> /r0, each by a relative Location.
    for (int i = 1; i <= 3; ++i)
        server.route("GET", "/r" + std::to_string(i),
                     Reply(302).withHeader("Location", "r" + std::to_string(i - 1)));
    server.route("GET", "/r0", Reply(200, "landed"));
    struct Case {
        int maxRedirects;
        Outcome outcome;
    };
    // Three redirects lead from /r3 to /r0, so a limit of 3 is just enough. With 2 the client gets
    // as far as /r1, and the redirect it receives there is one too many.
    for (auto c : std::vector<Case>{{3, Outcome::Complete}, {2, Outcome::IoError}}) {
        Request request = Request::get(server.url("/r3"));
        request.maxRedirects = c.maxRedirects;
        send(request);
        EXPECT_EQ(result->outcome, c.outcome) << c.maxRedirects;
        if (c.outcome == Outcome::Complete) {
            EXPECT_EQ(result->body, "landed");
            // The result carries the address that finally answered, with the relative Location
            // values resolved, and not the one asked for.
            EXPECT_EQ(result->url, server.url("/r0"));
        }
    }
}

TEST_F(HttpFixture, ProgressReportsGrowToTheWholeBodyBeforeTheResult) {
    const size_t size = 300000;
    server.route("GET", "/big", Reply(200, std::string(size, 'x'), "application/octet-stream"));
    std::vector<std::pair<uint64_t, uint64_t>> reports;
    bool afterResult = false;
    send(Request::get(server.url("/big")), [&](uint64_t loaded, uint64_t total) {
        reports.emplace_back(loaded, total);
        // Once true this stays true, so a single late report is enough to fail the test. The
        // fixture's send() clears result before it starts, so an older value cannot set it.
        afterResult = afterResult || result.has_value();
    });
    ASSERT_TRUE(result->ok());
    // Has to stop the test when it fails, because back() on an empty vector below would be
    // undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(afterResult);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].first, reports[i - 1].first);
    // The last report must have both numbers at the full size: 300000 loaded of 300000.
    EXPECT_EQ(reports.back(), std::make_pair(uint64_t{size}, uint64_t{size}));
}
