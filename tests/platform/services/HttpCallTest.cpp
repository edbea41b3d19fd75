#include "RawServer.h"

#include "platform/services/HttpAddress.h"
#include "platform/services/HttpCall.h"
#include "platform/services/HttpCancel.h"
#include "platform/store/TempFolder.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

namespace kv {
namespace {

using namespace std::chrono_literals;

struct SlowCase {
    const char* name;
    // Sends a whole, valid answer, slowly; true when it got to the end.
    std::function<bool(int fd)> answer;
};

std::string padded(std::size_t n) {
    return std::string(n, 'a');
}

// Each answer arrives whole after about 1.5 s, never more than 20 ms between two bytes: no
// read waits long, only the exchange as a whole does.
const SlowCase kSlowCases[] = {
    {"SlowHeaders",
     [](int fd) {
         return test::trickle(
             fd, "HTTP/1.1 200 OK\r\nX-Pad: " + padded(60) + "\r\nContent-Length: 2\r\n\r\n{}",
             15ms);
     }},
    {"SlowBody",
     [](int fd) {
         return test::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 82\r\n\r\n") &&
                test::trickle(fd, "{\"a\":\"" + padded(74) + "\"}", 20ms);
     }},
    {"EndlessChunkedBody",
     [](int fd) {
         if (!test::sendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"))
             return false;
         for (int i = 0; i < 75; ++i) {
             if (!test::sendAll(fd, "1\r\n \r\n"))
                 return false;
             std::this_thread::sleep_for(20ms);
         }
         return test::sendAll(fd, "2\r\n{}\r\n0\r\n\r\n");
     }},
};

class SlowServerTest : public ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowServerTest, IsGivenUpOnAtTheDeadlineOfTheWholeExchange) {
    std::promise<bool> finished;
    test::RawServer server([&](int fd) {
        test::readHead(fd);
        finished.set_value(GetParam().answer(fd));
    });
    const HttpResult r = HttpCall::get(server.address(), "/settings.json", 300ms);
    EXPECT_EQ(r.outcome, HttpResult::Outcome::TimedOut) << r.detail << " " << r.body;
    EXPECT_NE(r.detail.find("no whole answer within 300 ms"), std::string::npos) << r.detail;
    auto done = finished.get_future();
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(done.get()) << "the client stayed to the end of the answer";
}

INSTANTIATE_TEST_SUITE_P(Answers, SlowServerTest, ::testing::ValuesIn(kSlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpCallTest, ACancelEndsAnExchangeThatWouldWaitLongAtOnce) {
    test::RawServer server([](int fd) {
        char c;
        while (::recv(fd, &c, 1, 0) > 0) {
        } // reads all, answers nothing, until the client goes
    });
    HttpCancel cancel;
    auto call = std::async(std::launch::async, [&] {
        return HttpCall::postJson(server.address(), "/v1/ads", "{}", 60s, &cancel);
    });
    while (server.accepted() == 0)
        std::this_thread::sleep_for(2ms);
    cancel.cancel();
    ASSERT_EQ(call.wait_for(10s), std::future_status::ready);
    const HttpResult r = call.get();
    EXPECT_EQ(r.outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(r.detail, "the exchange was cancelled");
    EXPECT_EQ(HttpCall::get(server.address(), "/", 60s, &cancel).detail,
              "the exchange was cancelled")
        << "nothing starts after the cancel";
}

struct SizeCase {
    const char* name;
    std::function<void(int fd)> answer;
    HttpResult::Outcome outcome;
    const char* detail;
};

void sendBody(int fd, std::size_t size) {
    const std::string chunk(64u << 10, 'a');
    for (std::size_t sent = 0; sent < size; sent += chunk.size())
        if (!test::sendAll(fd,
                           std::string_view(chunk).substr(0, std::min(chunk.size(), size - sent))))
            return;
}

const SizeCase kSizeCases[] = {
    {"AnnouncedTwoMegabytes",
     [](int fd) {
         test::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2097152\r\n\r\n");
         sendBody(fd, 2u << 20);
     },
     HttpResult::Outcome::TooLarge, "the answer is larger than 1048576 bytes (2097152)"},
    {"TwoMegabytesInChunks",
     [](int fd) {
         test::sendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
         for (int i = 0; i < 32; ++i)
             if (!test::sendAll(fd, "10000\r\n" + std::string(1u << 16, 'a') + "\r\n"))
                 return;
         test::sendAll(fd, "0\r\n\r\n");
     },
     HttpResult::Outcome::TooLarge, "the answer is larger than 1048576 bytes"},
    {"TwoMegabytesUntilClosed",
     [](int fd) {
         test::sendAll(fd, "HTTP/1.1 200 OK\r\n\r\n");
         sendBody(fd, 2u << 20);
     },
     HttpResult::Outcome::TooLarge, "the answer is larger than 1048576 bytes"},
    {"OneHeaderOfTwentyKilobytes",
     [](int fd) { test::sendAll(fd, "HTTP/1.1 200 OK\r\nX-Pad: " + padded(20000) + "\r\n\r\n"); },
     HttpResult::Outcome::TooLarge, "a header line of the answer is longer than"},
    {"ManyHeaders",
     [](int fd) {
         std::string head = "HTTP/1.1 200 OK\r\n";
         for (int i = 0; i < 2000; ++i)
             head += "X-" + std::to_string(i) + ": a\r\n";
         test::sendAll(fd, head + "\r\n");
     },
     HttpResult::Outcome::TooLarge, "the answer's headers are longer than 16384 bytes"},
    {"NotHttp", [](int fd) { test::sendAll(fd, "SSH-2.0-OpenSSH_9.2\r\n\r\n"); },
     HttpResult::Outcome::Failed, "the answer is not HTTP"},
    {"ClosedWithoutAnAnswer", [](int) {}, HttpResult::Outcome::Failed,
     "the server closed the connection without an answer"},
    {"ShorterThanItsLength",
     [](int fd) { test::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{}"); },
     HttpResult::Outcome::Failed, "the answer ended before its Content-Length"},
    {"ABrokenChunkSize",
     [](int fd) {
         test::sendAll(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n");
     },
     HttpResult::Outcome::Failed, "the answer's chunk size is not a number"},
};

class AnswerSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(AnswerSizeTest, IsRefusedWithWhatWasWrongWithoutBeingReadOn) {
    test::RawServer server([](int fd) {
        test::readHead(fd);
        GetParam().answer(fd);
    });
    const HttpResult r = HttpCall::get(server.address(), "/", 5s);
    EXPECT_EQ(r.outcome, GetParam().outcome) << r.detail;
    EXPECT_NE(r.detail.find(GetParam().detail), std::string::npos) << r.detail;
    EXPECT_TRUE(r.body.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerSizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpCallTest, AnswersUpToTheBoundArriveWholeHoweverTheyAreFramed) {
    const std::string body(HttpCall::kMaxAnswerBytes, 'b');
    for (int framing = 0; framing < 3; ++framing) {
        test::RawServer server([&](int fd) {
            test::readHead(fd);
            if (framing == 0) {
                test::sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: " +
                                      std::to_string(body.size()) + "\r\n\r\n" + body);
            } else if (framing == 1) {
                test::sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"
                                  "Transfer-Encoding: chunked\r\n\r\n");
                for (std::size_t at = 0; at < body.size(); at += 100000) {
                    const std::string part = body.substr(at, 100000);
                    char size[16];
                    std::snprintf(size, sizeof size, "%zx", part.size());
                    test::sendAll(fd, std::string(size) + ";ext=1\r\n" + part + "\r\n");
                }
                test::sendAll(fd, "0\r\nX-Trailer: t\r\n\r\n");
            } else {
                test::sendAll(fd, "HTTP/1.0 200 OK\r\n\r\n" + body);
            }
        });
        const HttpResult r = HttpCall::get(server.address(), "/", 5s);
        EXPECT_TRUE(r.ok()) << framing << ": " << r.detail;
        EXPECT_EQ(r.body.size(), body.size()) << framing;
    }
}

TEST(HttpCallTest, NobodyListeningIsRefused) {
    int port;
    {
        test::RawServer gone([](int) {});
        port = gone.port();
    }
    const HttpResult r = HttpCall::get("http://127.0.0.1:" + std::to_string(port), "/", 1s);
    EXPECT_EQ(r.outcome, HttpResult::Outcome::Refused) << r.detail;
}

TEST(HttpAddressTest, TakesHttpAndHttpsAddressesApartAndRefusesTheRestWithAReason) {
    struct Good {
        const char* url;
        bool tls;
        const char* host;
        int port;
        const char* path;
    };
    for (const Good& g : {Good{"http://127.0.0.1:8123", false, "127.0.0.1", 8123, "/"},
                          Good{"HTTPS://korvessa.example/settings.json?v=2#top", true,
                               "korvessa.example", 443, "/settings.json?v=2"},
                          Good{"http://[::1]:9/x", false, "::1", 9, "/x"},
                          Good{"http://host?q", false, "host", 80, "/?q"}}) {
        std::string problem;
        auto a = HttpAddress::parse(g.url, problem);
        ASSERT_TRUE(a) << g.url << ": " << problem;
        EXPECT_EQ(a->tls, g.tls) << g.url;
        EXPECT_EQ(a->host, g.host) << g.url;
        EXPECT_EQ(a->port, g.port) << g.url;
        EXPECT_EQ(a->path, g.path) << g.url;
    }
    struct Bad {
        std::string url;
        const char* problem;
    };
    for (const Bad& b :
         {Bad{"ftp://127.0.0.1:21", "only http:// and https:// addresses can be used"},
          Bad{"gopher://x", "only http:// and https:// addresses can be used"},
          Bad{"http://" + std::string(50000, 'a'), "the address is longer than 2048 characters"},
          Bad{"http://" + std::string(2100, 'a') + ".example",
              "the address is longer than 2048 characters"},
          Bad{"http://", "the address has no host"}, Bad{"http://:80/", "the address has no host"},
          Bad{"http://user:secret@host/", "the address may not hold a user name"},
          Bad{"http://host:0/", "the address's port is not a number from 1 to 65535"},
          Bad{"http://host:65536/", "the address's port is not a number from 1 to 65535"},
          Bad{"http://host:99999999999999999999/",
              "the address's port is not a number from 1 to 65535"},
          Bad{"http://ho st/", "the address holds a character that is not allowed at position 9"},
          Bad{"http://host/\r\nX-Injected: 1", "not allowed at position 12"},
          Bad{"http://h\xc3\xa9/", "not allowed at position 8"},
          Bad{"http://[::1/", "the address's IPv6 host has no closing ']'"},
          Bad{"http://ho$t/", "the address's host name holds a character that is not allowed"}}) {
        std::string problem;
        EXPECT_FALSE(HttpAddress::parse(b.url, problem)) << b.url.substr(0, 40);
        EXPECT_NE(problem.find(b.problem), std::string::npos) << problem;
    }
}

// A TLS server on loopback with a certificate of its own for 127.0.0.1.
class TlsServer {
public:
    TlsServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Korvessa test"), -1, -1,
                                   0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert_, cert_, nullptr, nullptr, 0);
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(cert_, san, -1);
        X509_EXTENSION_free(san);
        X509_sign(cert_, key_, EVP_sha256());
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx_, cert_);
        SSL_CTX_use_PrivateKey(ctx_, key_);
        certFile_ = (folder_.path() / "cert.pem").string();
        FILE* f = std::fopen(certFile_.c_str(), "w");
        PEM_write_X509(f, cert_);
        std::fclose(f);
        server_ = std::make_unique<test::RawServer>([this](int fd) {
            SSL* ssl = SSL_new(ctx_);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) {
                char buffer[4096];
                SSL_read(ssl, buffer, sizeof buffer);
                const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nConnection: "
                                           "close\r\n\r\n{\"tls\":true}";
                SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
        });
    }
    ~TlsServer() {
        server_.reset();
        SSL_CTX_free(ctx_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    std::string address() const { return "https://127.0.0.1:" + std::to_string(server_->port()); }
    const std::string& certFile() const { return certFile_; }

private:
    test::TempFolder folder_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ctx_ = nullptr;
    std::string certFile_;
    std::unique_ptr<test::RawServer> server_;
};

TEST(HttpCallTest, HttpsChecksTheServersCertificate) {
    TlsServer server;
    const HttpResult untrusted = HttpCall::get(server.address(), "/", 5s);
    EXPECT_EQ(untrusted.outcome, HttpResult::Outcome::Failed);
    EXPECT_NE(untrusted.detail.find("certificate"), std::string::npos) << untrusted.detail;

    const char* before = std::getenv("SSL_CERT_FILE");
    const std::string kept = before ? before : "";
    ::setenv("SSL_CERT_FILE", server.certFile().c_str(), 1);
    const HttpResult trusted = HttpCall::get(server.address(), "/", 5s);
    before ? ::setenv("SSL_CERT_FILE", kept.c_str(), 1) : ::unsetenv("SSL_CERT_FILE");
    EXPECT_TRUE(trusted.ok()) << trusted.detail;
    EXPECT_EQ(trusted.body, "{\"tls\":true}");
}

} // namespace
} // namespace kv
