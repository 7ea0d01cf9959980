#pragma once
// One download over HTTP or HTTPS on a worker thread of its own, under hard limits.
//
// Contract
// - Start() returns at once; the transfer runs on a new thread. Poll Done() on the main thread (once a
//   frame is plenty) and read Result() only after it says true. Nothing blocks the caller.
// - Only "http" and "https" addresses are fetched, and a redirect is followed only to one of those:
//   any other scheme (file:, ftp:, data:, ...) fails before a byte is read.
// - Limits: at most `maxBytes` of body (a declared larger size fails at once, a longer stream is cut
//   off and fails), the whole transfer within `timeoutSeconds` (of `clock` when one is given; it is
//   read at least once a second), at most `maxRedirects` redirects.
//   An answer with an HTTP status of 400 or above fails.
// - A failure leaves `ok` false and a one-line `error` naming the address and the cause.
// - `afterDownload`, when given, runs on the worker on a successful result before Done() turns true
//   (decode there what would be too slow for a frame); it may set `ok` false with an error.
// - Cancel() stops the transfer soon (libcurl looks at least once a second); it then reports the error
//   "cancelled". Destroying an unfinished fetch cancels it without waiting: its thread is joined later
//   (at the next Start or at exit), so dropping a slow download never stalls a frame.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct FetchLimits {
    std::size_t maxBytes = 4u << 20;
    double timeoutSeconds = 10.0;
    int maxRedirects = 3;
    // Seconds on the clock the time limit is read from (called on the worker); empty: real time.
    // A test passes a clock that runs faster, so a slow server meets the real limit in a moment.
    std::function<double()> clock;
};

struct FetchResult {
    bool ok = false;
    std::string error;  // one line when !ok
    long status = 0;    // the last HTTP status seen
    std::string contentType;
    std::vector<std::uint8_t> body;
    // Free for afterDownload (a decoded picture, for instance).
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

class HttpFetch {
  public:
    using AfterDownload = std::function<void(FetchResult&)>;

    static std::unique_ptr<HttpFetch> Start(std::string url, FetchLimits limits = {},
                                            AfterDownload afterDownload = {});
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    const std::string& url() const;
    bool Done() const;
    // Only after Done().
    FetchResult& Result();
    void Cancel();

    // Whether `url` names an http or https address (the only ones fetched).
    static bool AllowedScheme(const std::string& url);

    struct State;

  private:
    HttpFetch() = default;
    std::shared_ptr<State> _state;
    std::thread _thread;
};

}  // namespace engine
