#pragma once
// A very small HTTP/1.0 server on 127.0.0.1 for local content (the desktop stand-in of an ad
// network) and for tests of downloads. It never listens on another interface.
//
// Contract
// - Start() binds 127.0.0.1 on a free port (port() tells which) and serves on a thread of its own,
//   one thread per connection. The handler runs on those threads: it must be thread-safe.
// - Only GET is answered; the handler gets the request path (without the query) and fills a Reply.
//   Unknown paths are the handler's to answer (404 by default).
// - A Reply may stall `stallSeconds` after the headers (a slow server) and may send a body longer
//   than its declared Content-Length is absent (chunk-less stream until close).
// - Stop() (and the destructor) closes the socket, ends stalls early and joins every thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class LoopbackHttpServer {
  public:
    struct Reply {
        int status = 404;
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers;  // extra headers (Location, ...)
        std::string body;
        bool declareLength = true;  // send Content-Length
        double stallSeconds = 0;    // wait after the headers before the body
    };
    using Handler = std::function<void(const std::string& path, Reply& reply)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // False (with `error`) when no socket could be bound.
    bool Start(std::string& error);
    void Stop();
    int port() const { return _port; }
    // "http://127.0.0.1:<port>"
    std::string base() const;

  private:
    void AcceptLoop();
    void Serve(int client);

    Handler _handler;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _accept;
    std::mutex _mutex;
    std::vector<std::thread> _clients;
};

}  // namespace engine
