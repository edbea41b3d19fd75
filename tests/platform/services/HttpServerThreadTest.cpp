/*
 * Starts HttpServerThread on a loopback port and checks how it treats idle, slow, oversized and
 * malformed clients. The fixture's POST handler echoes the body's length or throws, and no GET
 * handler is installed. Apart from one well-formed call through HttpCall, the tests write raw
 * bytes with connectTo() and sendAll() and collect the reply with readAll(), because a proper
 * client would not send such requests.
 */
#include "RawServer.h"

#include "platform/services/HttpCall.h"
#include "platform/services/HttpServerThread.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

namespace kv {
namespace {

using namespace std::chrono_literals;

// The caller owns and closes the descriptor; -1 means the connection failed, and the socket is
// then already closed.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the server says on a connection until it closes it (at most a few seconds).
std::string readAll(int fd) {
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string out;
    char buffer[4096];
    // recv gives 0 when the server closes and -1 on an error or after 5 s of silence; either ends
    // the loop with what came so far.
    for (long n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

class HttpServerThreadTest : public ::testing::Test {
protected:
    // Passed on by start(), so a test changes them before calling it.
    HttpServerThread::Limits limits;
    std::unique_ptr<HttpServerThread> server;

    void start() {
        server = std::make_unique<HttpServerThread>(
            [](const std::string& path, const std::string& body, int& status, std::string& reply) {
                // The text holds the word "secret" so that the bounds test can look for it in the
                // 500 answer.
                if (path == "/throw")
                    throw std::runtime_error("secret inner detail");
                status = 200;
                reply = "{\"echo\":" + std::to_string(body.size()) + "}";
            },
            nullptr, limits);
        ASSERT_TRUE(server->start("127.0.0.1", 0));
    }
};

TEST_F(HttpServerThreadTest, TwoHundredIdleConnectionsDoNotKeepAGoodRequestWaiting) {
    start();
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i)
        idle.push_back(connectTo(server->port()));
    const HttpResult r = HttpCall::postJson(server->address(), "/v1/init", "{}", 3s);
    EXPECT_TRUE(r.ok()) << r.detail;
    EXPECT_EQ(r.body, "{\"echo\":2}");
    for (int fd : idle)
        ::close(fd);
}

TEST_F(HttpServerThreadTest, AClientThatSaysTooLittleTooSlowlyIsClosedAfterTheRequestTimeOut) {
    // Far shorter than the 5 s that readAll() waits, so the reply to the slow client comes well
    // before the reader gives up.
    limits.requestTimeout = 300ms;
    start();
    const int silent = connectTo(server->port());
    EXPECT_EQ(readAll(silent), "") << "closed without a word";
    ::close(silent);
    const int slow = connectTo(server->port());
    // Ten body bytes are announced and one is sent, so the head is complete and the server is left
    // waiting for nine more.
    test::sendAll(slow, "POST /v1/ads HTTP/1.1\r\nContent-Length: 10\r\n\r\n{");
    EXPECT_TRUE(readAll(slow).starts_with("HTTP/1.1 408 ")) << "an unfinished request is told";
    ::close(slow);
}

struct RequestCase {
    const char* name;
    std::string request;
    const char* status;
};

// Chunks are 8192 bytes (hex 2000), so the total is rounded up to a multiple of that: 80 KiB gives
// 10 chunks and 32 KiB gives 4, before the empty chunk that ends the body.
std::string chunked(std::size_t total) {
    std::string out = "POST /v1/ads HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t sent = 0; sent < total; sent += 8192)
        out += "2000\r\n" + std::string(8192, 'a') + "\r\n";
    return out + "0\r\n\r\n";
}

class HttpRequestBoundsTest : public HttpServerThreadTest,
                              public ::testing::WithParamInterface<RequestCase> {};

TEST_P(HttpRequestBoundsTest, AnswersWithTheRightStatus) {
    start();
    const int fd = connectTo(server->port());
    test::sendAll(fd, GetParam().request);
    const std::string answer = readAll(fd);
    ::close(fd);
    // Only the first status line is compared; for Expect: 100-continue that is the interim "100 ",
    // whatever follows it.
    EXPECT_TRUE(answer.starts_with(std::string("HTTP/1.1 ") + GetParam().status))
        << answer.substr(0, 200);
    EXPECT_EQ(answer.find("secret"), std::string::npos) << "a handler's own words stay inside";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HttpRequestBoundsTest,
    ::testing::Values(
        // Refused from its headers alone: the megabyte it announces is never read.
        RequestCase{"AnnouncedMegabyte", "POST /v1/ads HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n",
                    "413 "},
        RequestCase{"ChunkedBeyondTheBound", chunked(80u << 10), "413 "},
        RequestCase{"ChunkedWithinTheBound", chunked(32u << 10), "200 "},
        RequestCase{"HugeHeaders",
                    "POST /v1/ads HTTP/1.1\r\nX-Pad: " + std::string(20000, 'a') + "\r\n\r\n",
                    "431 "},
        RequestCase{"NotHttp", "hello there\r\n\r\n", "400 "},
        RequestCase{"NoSuchMethod", "DELETE /v1/ads HTTP/1.1\r\n\r\n", "405 "},
        RequestCase{"GetWithoutAGetHandler", "GET / HTTP/1.1\r\n\r\n", "405 "},
        RequestCase{"AHandlerThatThrows", "POST /throw HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
                    "500 "},
        RequestCase{"ExpectingContinue",
                    "POST /v1/ads HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n{}",
                    "100 "}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
