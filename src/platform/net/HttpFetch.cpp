/*
 * Downloads one URL with libcurl on a dedicated thread and hands the outcome to an owner that
 * polls for it. Start fills a shared State and launches Run, which checks the scheme, configures
 * the curl handle, performs the transfer and turns its outcome into a FetchResult. OnData and
 * OnProgress apply the size, time and cancel limits from inside the transfer. The worker co-owns
 * the State, so the HttpFetch can go away first; its unfinished thread then moves to the Reaper.
 * The done flag is what passes the result from worker to owner.
 */
#include "platform/net/HttpFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {
namespace {

void GlobalInit() {
    // curl_global_init is not thread-safe; the first Start (on the main thread) does it once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Run fills this by position in a braced list, so the order of the first five fields must match
// that list. It lives on Run's stack, which works because curl_easy_perform makes its callbacks
// before it returns.
struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
    const FetchLimits* limits;
    double startedAt = 0;  // on limits->clock
    bool timedOut = false;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // The check comes before the append, so body never grows past maxBytes. With maxBytes 100 and
    // 90 bytes stored, a chunk of 10 is kept and a chunk of 11 is refused whole.
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // a short write aborts the transfer
    }
    t->body->insert(t->body->end(), data, data + n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK here and in the timeout
    // case below; timedOut is what lets Run tell the two apart.
    if (t->cancel->load()) return 1;
    if (t->limits->clock && t->limits->clock() - t->startedAt >= t->limits->timeoutSeconds) {
        t->timedOut = true;
        return 1;
    }
    return 0;
}

// Threads of fetches dropped before they finished; joined once they are done, and all at exit.
struct Reaper {
    std::mutex mutex;
    // The State stays beside its thread so that done can be polled and cancel set after the
    // HttpFetch is gone.
    std::vector<std::pair<std::thread, std::shared_ptr<HttpFetch::State>>> threads;
    void Add(std::thread t, std::shared_ptr<HttpFetch::State> s);
    void JoinFinished();
    ~Reaper();
};
Reaper& Graveyard() {
    static Reaper reaper;
    return reaper;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void Run(HttpFetch::State& s);
}  // namespace

struct HttpFetch::State {
    std::string url;
    FetchLimits limits;
    AfterDownload after;
    FetchResult result;
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
};

namespace {
void Reaper::Add(std::thread t, std::shared_ptr<HttpFetch::State> s) {
    std::lock_guard lock(mutex);
    threads.emplace_back(std::move(t), std::move(s));
}
void Reaper::JoinFinished() {
    std::lock_guard lock(mutex);
    for (auto it = threads.begin(); it != threads.end();) {
        // Run sets done as its last step, so this join waits only for the thread function to
        // return.
        if (it->second->done.load()) {
            it->first.join();
            it = threads.erase(it);
        } else {
            ++it;
        }
    }
}
Reaper::~Reaper() {
    for (auto& [t, s] : threads) {
        s->cancel.store(true);
        if (t.joinable()) t.join();
    }
}
}  // namespace

const std::string& HttpFetch::url() const { return _state->url; }
bool HttpFetch::Done() const { return _state->done.load(std::memory_order_acquire); }
FetchResult& HttpFetch::Result() { return _state->result; }
void HttpFetch::Cancel() { _state->cancel.store(true); }

bool HttpFetch::AllowedScheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0;
}

std::unique_ptr<HttpFetch> HttpFetch::Start(std::string url, FetchLimits limits,
                                            AfterDownload afterDownload) {
    GlobalInit();
    Graveyard().JoinFinished();
    std::unique_ptr<HttpFetch> fetch(new HttpFetch());
    fetch->_state = std::make_shared<State>();
    fetch->_state->url = std::move(url);
    fetch->_state->limits = limits;
    fetch->_state->after = std::move(afterDownload);
    // The State must be filled before this line, since Run reads it without a lock. The lambda's
    // own shared_ptr keeps the reference given to Run valid if the HttpFetch is destroyed
    // meanwhile.
    fetch->_thread = std::thread([state = fetch->_state] { Run(*state); });
    return fetch;
}

HttpFetch::~HttpFetch() {
    _state->cancel.store(true);
    if (!_thread.joinable()) return;
    if (_state->done.load())
        _thread.join();
    else
        Graveyard().Add(std::move(_thread), _state);
}

namespace {
void Run(HttpFetch::State& s) {
    FetchResult& r = s.result;
    const std::string& _url = s.url;
    const FetchLimits& _limits = s.limits;
    std::atomic<bool>& _cancel = s.cancel;
    std::atomic<bool>& _done = s.done;
    // Clearing the body keeps a partial download from being taken for a whole one; status and
    // contentType stay as they were.
    auto fail = [&](const std::string& why) {
        r.ok = false;
        r.error = _url + ": " + why;
        r.body.clear();
    };
    if (!HttpFetch::AllowedScheme(_url)) {
        fail("only http and https addresses are fetched");
        _done.store(true, std::memory_order_release);
        return;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        fail("the download could not be set up");
        _done.store(true, std::memory_order_release);
        return;
    }
    Transfer transfer{&r.body, _limits.maxBytes, false, &_cancel, &_limits};
    if (_limits.clock) transfer.startedAt = _limits.clock();
    char errorText[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // AllowedScheme saw only the first address, so redirect targets need this restriction of their
    // own.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // libcurl reads -1 as "no limit on redirects", so a negative setting is raised to 0, which
    // refuses them all.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, _limits.maxRedirects)));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_limits.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_limits.timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default in libcurl; without this line OnProgress would not run,
    // and neither Cancel nor the custom clock would have an effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "eggborn");

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    char* type = nullptr;
    // The type string belongs to the curl handle, so it is copied before the cleanup frees it.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
    curl_easy_cleanup(curl);

    // The order of these tests matters: a refused chunk surfaces as a plain write error, and a
    // timeout by the custom clock as an aborted callback, so the Transfer flags are looked at
    // before the codes that would hide them.
    if (code == CURLE_OK) {
        r.ok = true;
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        fail("larger than " + std::to_string(_limits.maxBytes) + " bytes");
    } else if (code == CURLE_OPERATION_TIMEDOUT || transfer.timedOut) {
        fail("no complete answer within " + std::to_string(static_cast<int>(_limits.timeoutSeconds)) + " s");
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        fail("more than " + std::to_string(_limits.maxRedirects) + " redirects");
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        fail("redirected to an address that is not http or https");
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        fail("cancelled");
    } else if (code == CURLE_HTTP_RETURNED_ERROR) {
        fail("HTTP status " + std::to_string(r.status));
    } else {
        fail(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code)));
    }
    // The callback may still change the result, so it must finish before done is published. A
    // cancel that arrives after a successful transfer skips the callback but leaves ok true.
    if (r.ok && s.after && !_cancel.load()) s.after(r);
    _done.store(true, std::memory_order_release);
}
}  // namespace

}  // namespace engine
