/*
 * Performs one HTTP/1.1 exchange over a new connection, with or without TLS, and gives back the
 * answer or a reason for its failure. exchange() checks the address and target, then lets Wire
 * connect and send and AnswerReader parse what comes back. The socket is non-blocking: operations
 * that cannot proceed go through Wire::wait(), which watches the socket, the deadline and the
 * cancel together. The first failure is stored in Wire, and the layers above just return false
 * until exchange() copies it into the result.
 */
#include "platform/services/HttpCall.h"
#include "platform/core/TextTools.h"

#include "platform/services/HttpAddress.h"
#include "platform/services/HttpCancel.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace kv {

namespace {
using Clock = std::chrono::steady_clock;
using Outcome = HttpResult::Outcome;

// A write to a connection the server closed raises SIGPIPE in the writing thread (OpenSSL
// writes with write(), not send(MSG_NOSIGNAL)); it is held back for the exchange and taken.
class NoSigPipe {
public:
    // Blocks the signal for this thread only and remembers the previous mask.
    NoSigPipe() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~NoSigPipe() {
        // A zero timeout makes sigtimedwait a poll. Pending SIGPIPEs have to be taken before the
        // old mask returns, or unblocking would deliver them.
        const timespec zero{};
        while (sigtimedwait(&pipe_, nullptr, &zero) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }

private:
    sigset_t pipe_, old_;
};

// One connection to one server, every wait bounded by the exchange's deadline and its cancel.
class Wire {
public:
    Wire(Clock::time_point deadline, std::chrono::milliseconds timeout, const HttpCancel* cancel)
        : deadline_(deadline), timeout_(timeout), cancel_(cancel) {}
    // The TLS objects do not own the socket, since SSL_set_fd leaves closing it to the caller, so
    // it is closed separately and last.
    ~Wire() {
        if (ssl_)
            SSL_free(ssl_);
        if (ctx_)
            SSL_CTX_free(ctx_);
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would free the TLS objects and close the socket a second time.
    Wire(const Wire&) = delete;
    Wire& operator=(const Wire&) = delete;

    bool connect(const HttpAddress& a);
    bool sendAll(std::string_view data);
    // Bytes read (0 at the end of the stream), or -1 with the failure set.
    long receive(char* buffer, std::size_t size);

    // Only the pointer is kept, so pass a string literal or something else that outlives the Wire.
    void setPhase(const char* phase) { phase_ = phase; }
    // Keeps the first failure, so a general message added by a caller further up does not replace
    // the real cause. Returns false so that callers can return it directly.
    bool fail(Outcome outcome, std::string detail) {
        if (!failure_)
            failure_ = {outcome, std::move(detail)};
        return false;
    }
    Outcome failedOutcome() const { return failure_ ? failure_->first : Outcome::Failed; }
    std::string failedDetail() const { return failure_ ? failure_->second : std::string(); }

private:
    bool wait(short events);
    bool resolve(const HttpAddress& a, addrinfo*& list);
    bool startTls(const HttpAddress& a);
    std::string tlsProblem(int code) const;
    // The cast drops fractions, so 1 is added: with 0.4 ms left the wait is 1 ms and not a busy
    // loop of 0. The upper bound of a minute keeps the value within int; longer waits are made of
    // several rounds.
    int remainingMs() const {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return static_cast<int>(std::clamp<long long>(left.count() + 1, 0, 60'000));
    }
    bool timedOut() {
        return fail(Outcome::TimedOut, "no whole answer within " +
                                           std::to_string(timeout_.count()) + " ms (while " +
                                           phase_ + ")");
    }

    Clock::time_point deadline_;
    // Used for the message only; the deadline is what limits the waiting.
    std::chrono::milliseconds timeout_;
    const HttpCancel* cancel_;
    const char* phase_ = "connecting";
    // -1 while there is no socket; connect() and the destructor rely on it.
    int fd_ = -1;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    std::optional<std::pair<Outcome, std::string>> failure_;
};

// Waits until the socket is ready for the given events; false, with the failure set, on cancel,
// deadline or a poll error. A poll that merely times out goes round again and meets the checks at
// the top.
bool Wire::wait(short events) {
    for (;;) {
        if (cancel_ && cancel_->cancelled())
            return fail(Outcome::Failed, "the exchange was cancelled");
        const int ms = remainingMs();
        // The clock is asked as well because remainingMs() still gives 1 when the deadline passed
        // less than a millisecond ago.
        if (ms <= 0 || Clock::now() >= deadline_)
            return timedOut();
        // The cancel's descriptor is polled beside the socket, so a cancel can end the wait before
        // the time is up.
        pollfd fds[2] = {{fd_, events, 0}, {cancel_ ? cancel_->fd() : -1, POLLIN, 0}};
        const int n = ::poll(fds, cancel_ ? 2 : 1, ms);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(Outcome::Failed, std::string("poll failed: ") + std::strerror(errno));
        if (cancel_ && fds[1].revents)
            return fail(Outcome::Failed, "the exchange was cancelled");
        // Errors and hang-ups count as ready too; the socket call that follows reports what
        // happened.
        if (fds[0].revents)
            return true;
    }
}

// The name is looked up without blocking, so a resolver that hangs is given up on at the
// deadline (its request may finish later in the library's own thread; it is then left).
bool Wire::resolve(const HttpAddress& a, addrinfo*& list) {
    const std::string service = std::to_string(a.port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // First try the host as a numeric address, which needs no name lookup and so cannot hang.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    if (::getaddrinfo(a.host.c_str(), service.c_str(), &hints, &list) == 0)
        return true;
    // Holds everything the asynchronous request points to in one heap block, because the resolver
    // may still use it after this method has returned.
    struct Lookup {
        std::string host, service;
        addrinfo hints{};
        gaicb request{};
    };
    auto* lookup = new Lookup{a.host, service, {}, {}};
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->hints.ai_flags = AI_NUMERICSERV;
    // These pointers are taken after the strings have reached their final place in the heap block.
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* requests[1] = {&lookup->request};
    if (::getaddrinfo_a(GAI_NOWAIT, requests, 1, nullptr) != 0) {
        // The request was not queued, so nothing else refers to the block.
        delete lookup;
        return fail(Outcome::Failed, "the name " + a.host + " cannot be looked up");
    }
    for (;;) {
        const int state = ::gai_error(&lookup->request);
        if (state != EAI_INPROGRESS) {
            // The result list is taken out before the block goes; on success the caller owns it
            // and must free it.
            list = lookup->request.ar_result;
            delete lookup;
            if (state == 0)
                return true;
            return fail(Outcome::Refused,
                        "the name " + a.host + " does not resolve (" + ::gai_strerror(state) + ")");
        }
        const bool cancelled = cancel_ && cancel_->cancelled();
        if (cancelled || Clock::now() >= deadline_) {
            // EAI_NOTCANCELED means the resolver is still working with the block, so it must stay
            // allocated. Otherwise it can go, along with a result that arrived in the meantime.
            if (::gai_cancel(&lookup->request) != EAI_NOTCANCELED) {
                if (::gai_error(&lookup->request) == 0 && lookup->request.ar_result)
                    ::freeaddrinfo(lookup->request.ar_result);
                delete lookup;
            }
            return cancelled ? fail(Outcome::Failed, "the exchange was cancelled") : timedOut();
        }
        // gai_suspend does not watch the cancel, so it sleeps in slices of at most 20 ms, and a
        // cancel is noticed about that soon.
        const long long slice = std::min(remainingMs(), 20);
        const timespec wait{0, slice * 1'000'000};
        ::gai_suspend(requests, 1, &wait);
    }
}

// Tries the resolved addresses in order and keeps the first socket that connects, then starts TLS
// if the address asks for it.
bool Wire::connect(const HttpAddress& a) {
    setPhase("resolving the name");
    addrinfo* list = nullptr;
    if (!resolve(a, list))
        return false;
    setPhase("connecting");
    std::string lastProblem = "no address to connect to";
    bool refused = false;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        fd_ = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                       ai->ai_protocol);
        if (fd_ < 0) {
            lastProblem = std::strerror(errno);
            continue;
        }
        int error = 0;
        if (::connect(fd_, ai->ai_addr, ai->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                // A failed wait means cancel, deadline or a poll error, which the next address
                // would not cure, so the whole attempt ends. The destructor closes the socket.
                if (!wait(POLLOUT)) {
                    ::freeaddrinfo(list);
                    return false;
                }
                // Writable only says that the attempt is over; SO_ERROR says how, with 0 for
                // success.
                socklen_t len = sizeof error;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
            }
        }
        if (error == 0)
            break;
        // One refusal among the addresses is enough for the Refused outcome, while the text comes
        // from the last address tried.
        refused = refused || error == ECONNREFUSED;
        lastProblem = std::strerror(error);
        ::close(fd_);
        // Marks that no connection is held, for the check after the loop, and keeps the destructor
        // from closing the same number again.
        fd_ = -1;
    }
    ::freeaddrinfo(list);
    if (fd_ < 0)
        return fail(refused ? Outcome::Refused : Outcome::Failed,
                    "cannot connect to " + a.origin() + ": " + lastProblem);
    return !a.tls || startTls(a);
}

// Picks the most telling reason available: the certificate check, then OpenSSL's error queue, then
// errno, then the bare code.
std::string Wire::tlsProblem(int code) const {
    if (ssl_) {
        const long verify = SSL_get_verify_result(ssl_);
        if (verify != X509_V_OK)
            return X509_verify_cert_error_string(verify);
    }
    if (const unsigned long e = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(e, text, sizeof text);
        return text;
    }
    if (code == SSL_ERROR_SYSCALL)
        return errno ? std::strerror(errno) : "the connection was closed";
    return "TLS error " + std::to_string(code);
}

bool Wire::startTls(const HttpAddress& a) {
    setPhase("starting TLS");
    // The error queue belongs to the thread; entries left by earlier work would make SSL_get_error
    // and tlsProblem() report the wrong cause.
    ERR_clear_error();
    ctx_ = SSL_CTX_new(TLS_client_method());
    if (!ctx_)
        return fail(Outcome::Failed, "TLS cannot be set up: " + tlsProblem(0));
    SSL_CTX_set_min_proto_version(ctx_, TLS1_2_VERSION);
    SSL_CTX_set_default_verify_paths(ctx_);
    // With peer verification on, the handshake fails if the certificate chain does not lead to the
    // system's default certificate store.
    SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER, nullptr);
    // Many servers close without the TLS closing message. With this option that reads as a normal
    // end of the stream, and a Content-Length or the chunk sizes show whether the answer was
    // whole.
    SSL_CTX_set_options(ctx_, SSL_OP_IGNORE_UNEXPECTED_EOF);
    ssl_ = SSL_new(ctx_);
    if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1)
        return fail(Outcome::Failed, "TLS cannot be set up: " + tlsProblem(0));
    in6_addr ip6{};
    in_addr ip4{};
    // An IP address is matched against the certificate's address entries, a name against its host
    // names, so the two need different calls.
    const bool literal = inet_pton(AF_INET, a.host.c_str(), &ip4) == 1 ||
                         inet_pton(AF_INET6, a.host.c_str(), &ip6) == 1;
    if (literal) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), a.host.c_str());
    } else {
        // The server name is sent so that a server with several sites can choose the right
        // certificate; it is not meant for IP addresses. SSL_set1_host then ties the certificate
        // to this name, since a valid chain alone would also accept one issued to another host.
        SSL_set_tlsext_host_name(ssl_, a.host.c_str());
        SSL_set1_host(ssl_, a.host.c_str());
    }
    for (;;) {
        // On a non-blocking socket the handshake takes several calls: wait for the direction
        // OpenSSL names, then call again.
        const int r = SSL_connect(ssl_);
        if (r == 1)
            return true;
        const int code = SSL_get_error(ssl_, r);
        if (code == SSL_ERROR_WANT_READ) {
            if (!wait(POLLIN))
                return false;
        } else if (code == SSL_ERROR_WANT_WRITE) {
            if (!wait(POLLOUT))
                return false;
        } else {
            return fail(Outcome::Failed,
                        "the TLS handshake with " + a.origin() + " failed: " + tlsProblem(code));
        }
    }
}

// Sends everything or fails. The view shrinks by what was accepted, so a partial write continues
// where it stopped.
bool Wire::sendAll(std::string_view data) {
    while (!data.empty()) {
        if (ssl_) {
            ERR_clear_error();
            // SSL_write takes an int length, so a large body goes out in pieces of at most 1 MiB.
            // After a wait the call is repeated with the same pointer and length, as OpenSSL
            // expects.
            const int r = SSL_write(ssl_, data.data(),
                                    static_cast<int>(std::min<std::size_t>(data.size(), 1u << 20)));
            if (r > 0) {
                data.remove_prefix(static_cast<std::size_t>(r));
                continue;
            }
            const int code = SSL_get_error(ssl_, r);
            if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
                // TLS may have to read before it can go on writing, so the direction comes from
                // the code and not from the operation.
                if (!wait(code == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT))
                    return false;
                continue;
            }
            return fail(Outcome::Failed, "the request cannot be sent: " + tlsProblem(code));
        }
        // MSG_NOSIGNAL covers the plain connection; NoSigPipe is there for the TLS writes.
        const long n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
        if (n >= 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait(POLLOUT))
                return false;
            continue;
        }
        return fail(Outcome::Failed,
                    std::string("the request cannot be sent: ") + std::strerror(errno));
    }
    return true;
}

long Wire::receive(char* buffer, std::size_t size) {
    for (;;) {
        // Checked before each read as well as in wait(): a server that keeps sending small pieces
        // would otherwise keep the reads succeeding past the deadline. The comma records the
        // failure and then yields -1.
        if (cancel_ && cancel_->cancelled())
            return fail(Outcome::Failed, "the exchange was cancelled"), -1;
        if (Clock::now() >= deadline_)
            return timedOut(), -1;
        if (ssl_) {
            ERR_clear_error();
            const int r = SSL_read(ssl_, buffer, static_cast<int>(size));
            if (r > 0)
                return r;
            const int code = SSL_get_error(ssl_, r);
            if (code == SSL_ERROR_ZERO_RETURN)
                return 0;
            if (code == SSL_ERROR_WANT_READ || code == SSL_ERROR_WANT_WRITE) {
                if (!wait(code == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT))
                    return -1;
                continue;
            }
            // A system call error without an errno is how OpenSSL can report a connection that
            // simply ended.
            if (code == SSL_ERROR_SYSCALL && errno == 0)
                return 0;
            return fail(Outcome::Failed, "the answer cannot be read: " + tlsProblem(code)), -1;
        }
        const long n = ::recv(fd_, buffer, size, 0);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait(POLLIN))
                return -1;
            continue;
        }
        return fail(Outcome::Failed,
                    std::string("the answer cannot be read: ") + std::strerror(errno)),
               -1;
    }
}

// Reads one answer from the wire, never holding more than the bounds allow.
class AnswerReader {
public:
    explicit AnswerReader(Wire& wire) : wire_(wire) {}

    // Chooses how the body is delimited: none for 204 and 304, then chunks, then Content-Length,
    // and otherwise up to the end of the connection. Chunked goes before the length because it
    // overrides it in HTTP.
    bool read(HttpResult& r) {
        wire_.setPhase("waiting for the answer's headers");
        // Informational answers (100 Continue) come before the real one.
        do {
            if (!readHead(r))
                return false;
        } while (r.status >= 100 && r.status < 200);
        wire_.setPhase("reading the answer");
        if (r.status == 204 || r.status == 304)
            return true;
        if (chunked_)
            return readChunked(r.body);
        if (length_) {
            // A body announced as too large is refused before more of it is read.
            if (*length_ > HttpCall::kMaxAnswerBytes)
                return tooLarge(*length_);
            return readExactly(*length_, r.body);
        }
        return readToEnd(r.body);
    }

private:
    bool tooLarge(std::optional<std::uint64_t> size = std::nullopt) {
        return wire_.fail(Outcome::TooLarge,
                          "the answer is larger than " + std::to_string(HttpCall::kMaxAnswerBytes) +
                              " bytes" + (size ? " (" + std::to_string(*size) + ")" : ""));
    }
    // Appends the next piece to buffer_. False means either the end of the stream, with ended_
    // set, or a failure already stored in the wire.
    bool more() {
        char chunk[16384];
        const long n = wire_.receive(chunk, sizeof chunk);
        if (n < 0)
            return false;
        if (n == 0) {
            ended_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    // One line without its line end; false at the end of the stream or beyond `limit`.
    bool line(std::string& out, std::size_t limit, const char* what) {
        for (;;) {
            const auto end = buffer_.find('\n');
            if (end != std::string::npos) {
                // The limit also applies when the whole line arrived in one piece, so the result
                // does not depend on how the data was split.
                if (end > limit)
                    return wire_.fail(Outcome::TooLarge, std::string(what) + " is longer than " +
                                                             std::to_string(limit) + " bytes");
                out.assign(buffer_, 0, end);
                // Accepts both CR LF and a lone LF as the line end.
                if (!out.empty() && out.back() == '\r')
                    out.pop_back();
                buffer_.erase(0, end + 1);
                return true;
            }
            if (buffer_.size() > limit)
                return wire_.fail(Outcome::TooLarge, std::string(what) + " is longer than " +
                                                         std::to_string(limit) + " bytes");
            // If the read itself failed, for instance by a timeout, that failure is already stored
            // and this message is dropped.
            if (!more())
                return wire_.fail(Outcome::Failed,
                                  "the answer ended early (in " + std::string(what) + ")");
        }
    }
    // Reads a status line and headers up to the blank line, and leaves the start of the body in
    // buffer_.
    bool readHead(HttpResult& r) {
        std::size_t used = 0;
        std::string status;
        do {
            // Applies before the first byte of the first head, so that a server which closes at
            // once gets its own message instead of an answer that ended early.
            if (buffer_.empty() && headBytes_ == 0 && !more())
                return ended_ ? wire_.fail(Outcome::Failed,
                                           "the server closed the connection without an answer")
                              : false;
            if (!line(status, HttpCall::kMaxHeaderBytes, "the answer's status line"))
                return false;
        } while (status.empty()); // a stray line end before an answer
        // The 2 stands for the line end that line() removed.
        used += status.size() + 2;
        // The shortest accepted line is like "HTTP/1.1 200": 12 characters, a space at index 8 and
        // digits at 9 to 11. The three digits also mean that stoi below cannot throw.
        if (status.size() < 12 || status.compare(0, 7, "HTTP/1.") != 0 || status[8] != ' ' ||
            !std::isdigit(static_cast<unsigned char>(status[9])) ||
            !std::isdigit(static_cast<unsigned char>(status[10])) ||
            !std::isdigit(static_cast<unsigned char>(status[11])))
            return wire_.fail(Outcome::Failed, "the answer is not HTTP");
        r.status = std::stoi(status.substr(9, 3));
        // Cleared for each head, so framing headers of an informational answer do not carry over
        // to the real one.
        chunked_ = false;
        length_.reset();
        for (;;) {
            std::string header;
            if (!line(header, HttpCall::kMaxHeaderBytes, "a header line of the answer"))
                return false;
            used += header.size() + 2;
            // line() bounds a single line; this bounds their sum, so many short headers are
            // refused as well.
            if (used > HttpCall::kMaxHeaderBytes)
                return wire_.fail(Outcome::TooLarge, "the answer's headers are longer than " +
                                                         std::to_string(HttpCall::kMaxHeaderBytes) +
                                                         " bytes");
            if (header.empty())
                break;
            const auto colon = header.find(':');
            if (colon == std::string::npos)
                return wire_.fail(Outcome::Failed, "the answer holds a header line without ':'");
            // Header names do not depend on case, so they are compared in lower case.
            const std::string name =
                TextTools::lower(TextTools::trim(std::string_view(header).substr(0, colon)));
            const std::string_view value =
                TextTools::trim(std::string_view(header).substr(colon + 1));
            if (name == "content-length") {
                std::uint64_t n = 0;
                // 18 digits stay below 10^18, which fits 64 bits, so the sum below cannot
                // overflow.
                if (value.empty() || value.size() > 18)
                    return wire_.fail(Outcome::Failed, "the answer's Content-Length is not a size");
                for (char c : value) {
                    if (!std::isdigit(static_cast<unsigned char>(c)))
                        return wire_.fail(Outcome::Failed,
                                          "the answer's Content-Length is not a size");
                    n = n * 10 + static_cast<std::uint64_t>(c - '0');
                }
                // A repeated header with the same value passes; differing values would leave the
                // end of the body unclear.
                if (length_ && *length_ != n)
                    return wire_.fail(Outcome::Failed,
                                      "the answer gives two different Content-Lengths");
                length_ = n;
            } else if (name == "transfer-encoding") {
                const std::string coding = TextTools::lower(value);
                // Only plain chunked can be undone here; a list such as "gzip, chunked" ends in
                // the error below.
                if (coding == "chunked")
                    chunked_ = true;
                else if (coding != "identity")
                    return wire_.fail(Outcome::Failed, "the answer uses the transfer coding '" +
                                                           coding + "', which is not supported");
            }
        }
        headBytes_ += used;
        return true;
    }
    bool readExactly(std::uint64_t size, std::string& body) {
        // Starts with the body bytes that arrived along with the headers. The body must come in
        // empty, since the swap puts its old content into buffer_.
        body.swap(buffer_);
        // Bytes beyond the announced length are dropped.
        if (body.size() > size)
            body.resize(static_cast<std::size_t>(size));
        while (body.size() < size) {
            if (!more())
                return ended_ ? wire_.fail(Outcome::Failed,
                                           "the answer ended before its Content-Length")
                              : false;
            body += buffer_;
            buffer_.clear();
            if (body.size() > size)
                body.resize(static_cast<std::size_t>(size));
        }
        return true;
    }
    // Without a length the end of the connection is the end of the body, so ended_ means success
    // here and a failed read gives false.
    bool readToEnd(std::string& body) {
        body.swap(buffer_);
        for (;;) {
            // Checked after each piece, so at most one piece is held beyond the bound.
            if (body.size() > HttpCall::kMaxAnswerBytes)
                return tooLarge();
            if (!more())
                return ended_;
            body += buffer_;
            buffer_.clear();
        }
    }
    // Each round takes a size line, that many bytes and the line end after them; a size of 0 leads
    // to the trailers and the end.
    bool readChunked(std::string& body) {
        for (;;) {
            std::string sizeLine;
            if (!line(sizeLine, 1024, "a chunk size line"))
                return false;
            std::string_view digits = TextTools::trim(sizeLine);
            // Extensions after ';' are ignored: "1a;x=1" leaves "1a", which is 1 * 16 + 10 = 26
            // bytes.
            digits = digits.substr(0, digits.find(';'));
            digits = TextTools::trim(digits);
            std::uint64_t size = 0;
            // 15 hex digits stay below 2^60, so neither the size nor its sum with the body can
            // overflow.
            if (digits.empty() || digits.size() > 15)
                return wire_.fail(Outcome::Failed, "the answer's chunk size is not a number");
            for (char c : digits) {
                const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
                if (v < 0)
                    return wire_.fail(Outcome::Failed, "the answer's chunk size is not a number");
                size = size * 16 + static_cast<std::uint64_t>(v);
            }
            if (size == 0) {
                // Trailers, then the blank line that ends the answer.
                std::size_t used = 0;
                // Trailers are read and thrown away, under the same total bound as the headers.
                for (;;) {
                    std::string trailer;
                    if (!line(trailer, HttpCall::kMaxHeaderBytes, "a trailer line of the answer"))
                        return false;
                    used += trailer.size() + 2;
                    if (used > HttpCall::kMaxHeaderBytes)
                        return wire_.fail(Outcome::TooLarge,
                                          "the answer's trailers are longer than " +
                                              std::to_string(HttpCall::kMaxHeaderBytes) + " bytes");
                    if (trailer.empty())
                        return true;
                }
            }
            // Checked on the announced size, before waiting for the chunk's data.
            if (body.size() + size > HttpCall::kMaxAnswerBytes)
                return tooLarge();
            while (buffer_.size() < size)
                if (!more())
                    return ended_ ? wire_.fail(Outcome::Failed, "the answer ended inside a chunk")
                                  : false;
            body.append(buffer_, 0, static_cast<std::size_t>(size));
            buffer_.erase(0, static_cast<std::size_t>(size));
            // The data must be followed directly by a line end; other text there means the size
            // did not match the chunk.
            std::string end;
            if (!line(end, 2, "the end of a chunk"))
                return false;
            if (!end.empty())
                return wire_.fail(Outcome::Failed, "a chunk of the answer is longer than its size");
        }
    }

    Wire& wire_;
    // Bytes received but not yet consumed; a read may bring the end of one part together with the
    // start of the next.
    std::string buffer_;
    bool ended_ = false;
    bool chunked_ = false;
    std::optional<std::uint64_t> length_;
    // Stays 0 until a complete head has been read.
    std::size_t headBytes_ = 0;
};

// The target goes into the request line as it is, so a space or line break would split that line
// or add headers.
bool printableTarget(const std::string& s) {
    return !s.empty() && s.front() == '/' && std::all_of(s.begin(), s.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
}

HttpResult exchange(const std::string& address, const std::string& path, const char* method,
                    const std::string* body, std::chrono::milliseconds timeout,
                    const HttpCancel* cancel) {
    HttpResult r;
    std::string problem;
    std::optional<HttpAddress> a = HttpAddress::parse(address, problem);
    if (!a) {
        r.detail = "not a usable address: " + problem;
        return r;
    }
    // Joins the address's own path with the requested one without doubling the slash: "/api" or
    // "/api/" with "/v1" both give "/api/v1".
    std::string target = a->path == "/" ? path : a->path + path;
    if (a->path != "/" && a->path.back() == '/' && !path.empty() && path.front() == '/')
        target = a->path + path.substr(1);
    if (!printableTarget(target)) {
        r.detail = "the path holds a character that is not allowed";
        return r;
    }
    if (cancel && cancel->cancelled()) {
        r.detail = "the exchange was cancelled";
        return r;
    }
    // Declared before the Wire and so destroyed after it: SIGPIPE stays blocked until the
    // connection has been torn down.
    NoSigPipe noSigPipe;
    // The deadline is fixed here once and covers everything from the name lookup to the last byte
    // of the answer.
    Wire wire(Clock::now() + timeout, timeout, cancel);
    // Identity encoding is requested because nothing here decompresses. Closing the connection
    // after the answer fits one exchange per Wire and lets a body without a length end.
    std::string request = std::string(method) + " " + target +
                          " HTTP/1.1\r\nHost: " + a->hostHeader() +
                          "\r\nUser-Agent: Korvessa\r\nAccept: application/json\r\n"
                          "Accept-Encoding: identity\r\nConnection: close\r\n";
    if (body)
        request +=
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(body->size()) +
            "\r\n";
    request += "\r\n";
    if (body)
        request += *body;
    AnswerReader reader(wire);
    // The steps run in order and stop at the first that fails; its cause is then in the wire.
    if (!wire.connect(*a) || !(wire.setPhase("sending the request"), wire.sendAll(request)) ||
        !reader.read(r)) {
        r.outcome = wire.failedOutcome();
        r.detail = wire.failedDetail();
        // A failure in the middle of the body would otherwise leave a status such as 200 and a
        // partial body in the result.
        r.status = 0;
        r.body.clear();
        return r;
    }
    r.outcome = Outcome::Answered;
    return r;
}
} // namespace

HttpResult HttpCall::get(const std::string& address, const std::string& path,
                         std::chrono::milliseconds timeout, const HttpCancel* cancel) {
    return exchange(address, path, "GET", nullptr, timeout, cancel);
}

HttpResult HttpCall::postJson(const std::string& address, const std::string& path,
                              const std::string& body, std::chrono::milliseconds timeout,
                              const HttpCancel* cancel) {
    // The body is passed even when empty, so a POST still carries a Content-Length, then 0.
    return exchange(address, path, "POST", &body, timeout, cancel);
}

// Splits an address into its origin, which is returned, and its path with the query. An https
// address of host h with /a?b=1 gives port 443 in the origin and "/a?b=1" as path. An unusable
// address gives an empty string and an empty path, and the reason is dropped.
std::string HttpCall::splitAddress(const std::string& url, std::string& path) {
    path.clear();
    std::string problem;
    std::optional<HttpAddress> a = HttpAddress::parse(url, problem);
    if (!a)
        return {};
    path = a->path;
    return a->origin();
}

} // namespace kv
