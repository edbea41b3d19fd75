/*
 * Serves HTTP/1.1 requests with one loop thread that does the socket work and a pool of workers
 * that run the handlers. The loop accepts, reads and parses, and queues each whole request in
 * jobs_; a worker runs the handler and leaves the finished answer text in done_, which the loop
 * takes and sends. mutex_ guards both queues and stopping_, while connections belong to the loop
 * alone, so workers know them only by id. A connection carries one request, going from Reading
 * through Handling to Writing and Draining, or straight to Writing when refused.
 */
#include "platform/services/HttpServerThread.h"
#include "platform/core/TextTools.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>

namespace kv {

namespace {
using Clock = std::chrono::steady_clock;

const char* reasonOf(int status) {
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return status < 300 ? "OK" : status < 500 ? "Bad Request" : "Server Error";
    }
}

// Builds the whole answer in one string, so sending needs only an offset into it. A status outside
// 100 to 599 becomes 500, and "Connection: close" is always stated because a connection serves one
// request.
std::string answerText(int status, const std::string& body) {
    if (status < 100 || status > 599)
        status = 500;
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    // These two statuses never carry a body, so whatever the handler wrote is dropped and no
    // length is sent.
    if (status == 204 || status == 304) {
        out += "Connection: close\r\n\r\n";
        return out;
    }
    if (!body.empty())
        out += "Content-Type: application/json\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    out += body;
    return out;
}

std::string errorBody(const std::string& message) {
    return nlohmann::json{{"error", message}}.dump();
}

// Takes one line (without its line end) off the front of `in`; false while it is incomplete.
bool takeLine(std::string& in, std::string& line) {
    const auto end = in.find('\n');
    if (end == std::string::npos)
        return false;
    line.assign(in, 0, end);
    // A bare \n ends a line too. From "Host: a\r\nAcc" the line is "Host: a", and "Acc" stays in
    // `in` for the next read to complete.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    in.erase(0, end + 1);
    return true;
}
} // namespace

// One client's socket and progress, touched only by the loop thread. While Handling it is neither
// polled nor timed out.
struct HttpServerThread::Connection {
    enum class State { Reading, Handling, Writing, Draining };
    std::uint64_t id = 0;
    int fd = -1;
    State state = State::Reading;
    // Its meaning follows the state: the arrival of the whole request, then the sending of the
    // whole answer, then the end of draining. Received bytes do not push it back.
    Clock::time_point deadline;
    Clock::time_point lastActivity;
    std::string in;
    // Which part of the request comes next.
    enum class Part { Head, Body, ChunkSize, ChunkData, Trailers };
    Part part = Part::Head;
    std::size_t headBytes = 0;
    std::string method, path;
    bool chunked = false;
    bool expectsContinue = false;
    bool checked = false; // method and size looked at
    // Stays 0 without a Content-Length, so such a request, unless chunked, is whole as soon as its
    // head ends.
    std::uint64_t length = 0;
    std::uint64_t chunkSize = 0;
    std::string body;
    std::string out;
    std::size_t sent = 0;
};

HttpServerThread::HttpServerThread(Handler post, Handler get)
    : HttpServerThread(std::move(post), std::move(get), Limits{}) {}

HttpServerThread::HttpServerThread(Handler post, Handler get, Limits limits)
    : post_(std::move(post)), get_(std::move(get)), limits_(limits) {}

HttpServerThread::~HttpServerThread() {
    stop();
}

// Returns false when already running, when the host does not resolve or when none of its addresses
// can be bound. Descriptors and flags are set before the threads start, because the threads use
// them at once.
bool HttpServerThread::start(const std::string& host, int port) {
    if (running_)
        return false;
    host_ = host;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0)
        return false;
    for (addrinfo* ai = list; ai && listen_ < 0; ai = ai->ai_next) {
        listen_ = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                           ai->ai_protocol);
        if (listen_ < 0)
            continue;
        const int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(listen_, ai->ai_addr, ai->ai_addrlen) != 0 || ::listen(listen_, 256) != 0) {
            ::close(listen_);
            listen_ = -1;
        }
    }
    ::freeaddrinfo(list);
    if (listen_ < 0)
        return false;
    // Asks for the port actually bound, since port 0 lets the system choose one.
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&bound), &len);
    port_ = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                        : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    stopping_ = false;
    running_ = true;
    loop_ = std::thread([this] { loop(); });
    for (int i = 0; i < std::max(limits_.workers, 1); ++i)
        workers_.emplace_back([this] { work(); });
    return true;
}

// Joins the threads, so it waits for handlers already running; jobs still queued are dropped. A
// handler must not call it, since it would join its own thread. A second call does nothing.
void HttpServerThread::stop() {
    if (!running_)
        return;
    {
        // Set under the lock, so a worker that has just found nothing to do cannot miss the
        // notification and sleep on.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    wake();
    loop_.join();
    for (std::thread& t : workers_)
        t.join();
    workers_.clear();
    ::close(listen_);
    ::close(wake_);
    listen_ = wake_ = -1;
    // Ids start at 1 again in the next loop(), so a leftover answer for id 1 would go to a new
    // client. This has to follow the joins, as workers may add answers until they end.
    jobs_.clear();
    done_.clear();
    running_ = false;
}

std::string HttpServerThread::address() const {
    return "http://" + host_ + ":" + std::to_string(port_);
}

void HttpServerThread::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto n = ::write(wake_, &one, sizeof one);
}

// Several workers may run this at once, so handlers can be called concurrently. The lock is held
// only to move jobs and answers, not while a handler runs.
void HttpServerThread::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        int status = 200;
        std::string reply;
        // parse() lets only POST and GET through, and only with a handler set, so neither call
        // meets an empty function. An exception leaving the thread would end the process.
        try {
            (job.method == "POST" ? post_ : get_)(job.path, job.body, status, reply);
        } catch (...) {
            // The handler's own words stay inside the server.
            status = 500;
            reply = errorBody("internal server error");
        }
        {
            std::lock_guard lock(mutex_);
            done_.push_back({job.connection, answerText(status, reply)});
        }
        wake();
    }
}

// Turns the connection to Writing with a fresh deadline and throws away its input. parse() returns
// straight after calling it, because the text it was reading is gone.
void HttpServerThread::answer(Connection& c, int status, const std::string& body) {
    c.state = Connection::State::Writing;
    c.out = answerText(status, body);
    c.sent = 0;
    c.deadline = Clock::now() + limits_.writeTimeout;
    c.in.clear();
    c.body.clear();
}

// Picks up where the last call stopped: finished pieces are cut off `in`, and `part` remembers
// what comes next. It returns with the state still Reading when bytes are missing, or after
// answer() or handOver() has changed it.
void HttpServerThread::parse(Connection& c) {
    using Part = Connection::Part;
    std::string line;
    while (c.part == Part::Head) {
        const std::size_t before = c.in.size();
        if (!takeLine(c.in, line)) {
            // Counts the unfinished line too; otherwise a line that never ends could grow without
            // limit.
            if (c.headBytes + c.in.size() > limits_.maxHeaderBytes)
                return answer(c, 431, errorBody("the request's headers are too large"));
            return;
        }
        c.headBytes += before - c.in.size();
        if (c.headBytes > limits_.maxHeaderBytes)
            return answer(c, 431, errorBody("the request's headers are too large"));
        if (c.method.empty()) {
            if (line.empty())
                continue; // a stray line end before a request
            // For "GET /a?x=1 HTTP/1.1" sp1 is 3 and sp2 is 10, so the target is "/a?x=1" and the
            // path "/a"; handlers do not see the query.
            const auto sp1 = line.find(' ');
            const auto sp2 = sp1 == std::string::npos ? sp1 : line.find(' ', sp1 + 1);
            if (sp2 == std::string::npos || line.compare(sp2 + 1, 7, "HTTP/1.") != 0)
                return answer(c, 400, errorBody("the request is not HTTP"));
            c.method = line.substr(0, sp1);
            const std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
            c.path = target.substr(0, target.find('?'));
            if (c.path.empty() || c.path.front() != '/')
                return answer(c, 400, errorBody("the request's path must start with '/'"));
            continue;
        }
        if (line.empty()) {
            c.part = c.chunked ? Part::ChunkSize : Part::Body;
            break;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            return answer(c, 400, errorBody("the request holds a header line without ':'"));
        const std::string name =
            TextTools::lower(TextTools::trim(std::string_view(line).substr(0, colon)));
        const std::string value =
            TextTools::lower(TextTools::trim(std::string_view(line).substr(colon + 1)));
        if (name == "content-length") {
            // Eighteen digits stay below 10^18, well inside 64 bits, so std::stoull cannot throw
            // for range.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(),
                             [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
                return answer(c, 400, errorBody("the request's Content-Length is not a size"));
            c.length = std::stoull(value);
        } else if (name == "transfer-encoding") {
            if (value != "chunked")
                return answer(c, 501, errorBody("only chunked requests are understood"));
            c.chunked = true;
        } else if (name == "expect") {
            c.expectsContinue = value == "100-continue";
        }
    }
    if (!c.checked) {
        // Runs once, before any body is awaited: a method or stated length that is not accepted is
        // refused without waiting for the body, and without telling the client to go on.
        c.checked = true;
        const bool post = c.method == "POST";
        if ((c.method != "POST" && c.method != "GET") || (post ? !post_ : !get_))
            return answer(c, 405, errorBody("the method " + c.method + " is not served here"));
        if (c.length > limits_.maxRequestBytes)
            return answer(c, 413,
                          errorBody("the request is larger than " +
                                    std::to_string(limits_.maxRequestBytes) + " bytes"));
        if (c.expectsContinue) {
            c.expectsContinue = false;
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const auto n =
                ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
        }
    }
    if (c.part == Part::Body) {
        if (c.in.size() < c.length)
            return;
        c.body = c.in.substr(0, static_cast<std::size_t>(c.length));
        return handOver(c);
    }
    for (;;) {
        if (c.part == Part::ChunkData) {
            // Waits for the data and the line end after it: a chunk of 4 needs 6 bytes.
            if (c.in.size() < c.chunkSize + 2)
                return;
            if (c.in.compare(c.chunkSize, 2, "\r\n") != 0)
                return answer(c, 400, errorBody("a chunk of the request is longer than its size"));
            c.body.append(c.in, 0, c.chunkSize);
            c.in.erase(0, c.chunkSize + 2);
            c.part = Part::ChunkSize;
            continue;
        }
        if (!takeLine(c.in, line)) {
            if (c.in.size() > limits_.maxHeaderBytes)
                return answer(c, 431, errorBody("the request's chunk lines are too long"));
            return;
        }
        if (c.part == Part::Trailers) {
            // Trailers are not looked at; the request ends with the first blank line.
            if (line.empty())
                return handOver(c);
            continue;
        }
        std::string_view digits = TextTools::trim(line);
        // Drops a chunk extension: "1a;x=y" leaves "1a", a chunk of 26 bytes.
        digits = TextTools::trim(digits.substr(0, digits.find(';')));
        // Fifteen hex digits stay below 2^60, so neither the conversion nor the sums made with
        // chunkSize can overflow.
        if (digits.empty() || digits.size() > 15 ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); }))
            return answer(c, 400, errorBody("the request's chunk size is not a number"));
        c.chunkSize = std::stoull(std::string(digits), nullptr, 16);
        // A zero size marks the last chunk; "0\r\n\r\n" ends the request at its blank line.
        if (c.chunkSize == 0) {
            c.part = Part::Trailers;
            continue;
        }
        if (c.body.size() + c.chunkSize > limits_.maxRequestBytes)
            return answer(c, 413,
                          errorBody("the request is larger than " +
                                    std::to_string(limits_.maxRequestBytes) + " bytes"));
        c.part = Part::ChunkData;
    }
}

// Queues the request for a worker. Anything received after it is dropped, since the connection
// closes after one answer. With 1024 jobs waiting the client gets 503 at once, which keeps the
// queue from growing further.
void HttpServerThread::handOver(Connection& c) {
    c.in.clear();
    std::unique_lock lock(mutex_);
    if (jobs_.size() >= 1024) {
        lock.unlock();
        return answer(c, 503, errorBody("the server is busy"));
    }
    c.state = Connection::State::Handling;
    jobs_.push_back({c.id, c.method, c.path, std::move(c.body)});
    lock.unlock();
    work_.notify_one();
}

// Reads until the socket has nothing more for now or the request is settled. False means the peer
// closed or the socket failed, and the caller must close the connection.
bool HttpServerThread::readFrom(Connection& c) {
    char chunk[16384];
    for (;;) {
        const long n = ::recv(c.fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            c.lastActivity = Clock::now();
            if (c.state == Connection::State::Draining)
                continue;
            c.in.append(chunk, static_cast<std::size_t>(n));
            parse(c);
            if (c.state != Connection::State::Reading)
                return true;
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

// Each turn rebuilds the poll list, takes finished answers, serves ready sockets, applies
// deadlines and only then accepts, so a new connection is first polled in the next turn.
void HttpServerThread::loop() {
    std::map<std::uint64_t, Connection> connections;
    std::uint64_t nextId = 1;
    std::vector<pollfd> fds;
    std::vector<std::uint64_t> ids;
    auto close = [&](std::map<std::uint64_t, Connection>::iterator it) {
        ::close(it->second.fd);
        return connections.erase(it);
    };
    for (;;) {
        fds.clear();
        ids.clear();
        // These two keep places 0 and 1, so the connection at fds[i] goes with ids[i - 2].
        fds.push_back({wake_, POLLIN, 0});
        fds.push_back({listen_, POLLIN, 0});
        auto next = Clock::time_point::max();
        for (auto& [id, c] : connections) {
            short events = 0;
            if (c.state == Connection::State::Reading || c.state == Connection::State::Draining)
                events = POLLIN;
            else if (c.state == Connection::State::Writing)
                events = POLLOUT;
            else
                continue; // waiting for its handler
            fds.push_back({c.fd, events, 0});
            ids.push_back(id);
            next = std::min(next, c.deadline);
        }
        int timeout = -1;
        if (next != Clock::time_point::max()) {
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            // The added 1 keeps poll() from returning just short of the deadline and spinning: 2.7
            // ms left is cut to 2, then waits 3. A deadline already past gives 0, and a wait above
            // the cap simply takes another turn.
            timeout = static_cast<int>(std::clamp<long long>(ms + 1, 0, 60'000));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR)
            break;
        std::deque<Done> done;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            done.swap(done_);
        }
        if (fds[0].revents) {
            std::uint64_t count;
            [[maybe_unused]] const auto n = ::read(wake_, &count, sizeof count);
        }
        for (Done& d : done) {
            // Ids are not reused within one run, so a late answer cannot reach another client.
            auto it = connections.find(d.connection);
            if (it == connections.end())
                continue;
            Connection& c = it->second;
            c.state = Connection::State::Writing;
            c.out = std::move(d.answer);
            c.sent = 0;
            c.deadline = Clock::now() + limits_.writeTimeout;
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            auto it = connections.find(ids[i - 2]);
            if (it == connections.end())
                continue;
            Connection& c = it->second;
            if (c.state == Connection::State::Reading || c.state == Connection::State::Draining) {
                if (!readFrom(c)) {
                    close(it);
                    continue;
                }
            }
            // Not an else: a request refused while being read starts its answer in the same turn.
            if (c.state == Connection::State::Writing) {
                while (c.sent < c.out.size()) {
                    const long n =
                        ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
                    if (n > 0) {
                        c.sent += static_cast<std::size_t>(n);
                        continue;
                    }
                    if (n < 0 && errno == EINTR)
                        continue;
                    break;
                }
                if (c.sent == c.out.size()) {
                    // The client may still be sending (a refused body): read it away for a
                    // moment, so closing does not reset the connection before it reads.
                    ::shutdown(c.fd, SHUT_WR);
                    c.state = Connection::State::Draining;
                    c.out.clear();
                    c.deadline = Clock::now() + std::chrono::milliseconds(500);
                } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                    close(it);
                }
            }
        }
        const auto now = Clock::now();
        for (auto it = connections.begin(); it != connections.end();) {
            Connection& c = it->second;
            if (c.state == Connection::State::Handling || now < c.deadline) {
                ++it;
                continue;
            }
            // A client that began a request is told 408; one that sent nothing is closed silently,
            // as are connections whose writing or draining ran out of time.
            if (c.state == Connection::State::Reading && (c.headBytes > 0 || !c.in.empty())) {
                answer(c, 408, errorBody("the request did not arrive in time"));
                ++it;
                continue;
            }
            it = close(it);
        }
        if (fds[1].revents) {
            for (;;) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0)
                    break;
                if (connections.size() >= limits_.maxConnections) {
                    // Room for the newcomer: the one that has said nothing for longest goes.
                    auto idle = connections.end();
                    for (auto it = connections.begin(); it != connections.end(); ++it)
                        if (it->second.state == Connection::State::Reading &&
                            (idle == connections.end() ||
                             it->second.lastActivity < idle->second.lastActivity))
                            idle = it;
                    // No connection is still reading, and the others are not cut short, so the
                    // newcomer is closed without an answer.
                    if (idle == connections.end()) {
                        ::close(fd);
                        continue;
                    }
                    close(idle);
                }
                Connection c;
                c.id = nextId++;
                c.fd = fd;
                c.lastActivity = Clock::now();
                // Counts from the accept, so the whole request must arrive within requestTimeout,
                // however steadily it trickles in.
                c.deadline = c.lastActivity + limits_.requestTimeout;
                connections.emplace(c.id, std::move(c));
            }
        }
    }
    // Answers not fully sent by now are cut off.
    for (auto& [id, c] : connections)
        ::close(c.fd);
}

} // namespace kv
