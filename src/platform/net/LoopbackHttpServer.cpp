/*
 * Serves canned HTTP replies on the loopback address, with one thread accepting connections and
 * another for each client. Start binds the socket and launches AcceptLoop, which gives every
 * accepted connection to Serve; that reads the request head, asks the handler for a Reply and
 * writes it out. The loops wait in short slices and watch the shared _stop flag, which is how Stop
 * gets them to end before it joins them. The list of client threads is shared between AcceptLoop
 * and Stop under _mutex.
 */
#include "platform/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace engine {
namespace {

const char* StatusText(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

void SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // hung up into an error return instead of a SIGPIPE, which would by default end the
        // process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : _handler(std::move(handler)) {}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

std::string LoopbackHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(_port); }

bool LoopbackHttpServer::Start(std::string& error) {
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int yes = 1;
    ::setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname reads the choice back below, so
    // port() and base() mean something only after a successful Start.
    addr.sin_port = 0;
    if (::bind(_socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(_socket, 16) != 0) {
        error = std::string("bind 127.0.0.1: ") + std::strerror(errno);
        ::close(_socket);
        _socket = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    // Cleared before the thread starts, because a flag left over from an earlier Stop would end
    // AcceptLoop at once.
    _stop = false;
    _accept = std::thread([this] { AcceptLoop(); });
    return true;
}

void LoopbackHttpServer::Stop() {
    _stop = true;
    // The accept thread is joined first, so no client thread can be added once the list is taken
    // below.
    if (_accept.joinable()) _accept.join();
    std::vector<std::thread> clients;
    {
        std::lock_guard lock(_mutex);
        // The threads are joined from a local list, so the lock is not held during the wait.
        clients.swap(_clients);
    }
    for (auto& t : clients)
        if (t.joinable()) t.join();
    if (_socket >= 0) ::close(_socket);
    _socket = -1;
}

void LoopbackHttpServer::AcceptLoop() {
    while (!_stop) {
        pollfd p{_socket, POLLIN, 0};
        // The 50 ms limit bounds how long a Stop goes unnoticed while no client connects.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int client = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(_mutex);
        _clients.emplace_back([this, client] { Serve(client); });
    }
}

void LoopbackHttpServer::Serve(int client) {
    // Read the request head (up to a blank line, at most 8 KB).
    std::string head;
    char buf[1024];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Reading also ends after 5 seconds or on Stop, so a silent client cannot hold its thread. The
    // size is tested before a read of up to 1024 bytes, so head can end slightly above 8192.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192 && !_stop &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<std::size_t>(n));
    }
    Reply reply;
    const auto firstSpace = head.find(' ');
    const auto secondSpace =
        firstSpace == std::string::npos ? std::string::npos : head.find(' ', firstSpace + 1);
    if (head.compare(0, 4, "GET ") == 0 && secondSpace != std::string::npos) {
        // For "GET /a?b=1 HTTP/1.0" the spaces are at 3 and 10, giving "/a?b=1", which is then cut
        // to "/a".
        std::string path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        if (const auto q = path.find('?'); q != std::string::npos) path.resize(q);
        if (_handler) _handler(path, reply);
    } else {
        reply.status = 400;
    }
    std::string out = "HTTP/1.0 " + std::to_string(reply.status) + " " + StatusText(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    if (reply.declareLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
    // The server closes after one reply, and that close is what marks the end of a body sent
    // without Content-Length.
    out += "Connection: close\r\n\r\n";
    SendAll(client, out.data(), out.size());
    if (reply.stallSeconds > 0) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.stallSeconds);
        // Sleeping in 10 ms steps lets Stop cut a long stall short; the body is still sent
        // afterwards.
        while (!_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SendAll(client, reply.body.data(), reply.body.size());
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
}

}  // namespace engine
