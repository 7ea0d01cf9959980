/*
 * Plays the phone host's part on a desktop: it receives the bridge's requests by method name and
 * logs them, keeps state such as toasts and banner visibility, or posts the callback a phone would
 * send. Native ad requests are answered from a local card folder, whose pictures a loopback HTTP
 * server hands out, so the card's normal download path is used. Analytics events go to a file, one
 * JSON object per line. InstallDesktopHost connects the host to the engine and must run before the
 * bridge is created, because the bridge takes its settings at creation.
 */
#include "host/desktop/DesktopHost.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "host/desktop/HostOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/host/HostSystem.h"
#include "platform/net/LoopbackHttpServer.h"

using engine::HostArg;
using engine::HostError;

namespace {

// The trailing Z means UTC, hence gmtime_r and not local time. tm counts years from 1900 and
// months from 0, and the milliseconds are padded to three digits, so 42 becomes ".042".
std::string UtcIsoNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buf;
}

std::string Describe(std::string_view method, const std::vector<HostArg>& args) {
    std::string s(method);
    s += "(";
    for (std::size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i].ToString();
    return s + ")";
}

// A missing argument reads as an empty string, so a short argument list is never indexed past its
// end.
std::string ArgString(const std::vector<HostArg>& args, std::size_t i) {
    return i < args.size() ? args[i].asString() : std::string();
}

}  // namespace

// The path is read from _settings because the parameter has been moved from by then; _settings
// must therefore stay declared before _analyticsPath. The clock counts seconds from construction
// on a steady clock, so a change of the system time does not disturb toast ages.
DesktopHost::DesktopHost(HostSettings settings)
    : _settings(std::move(settings)),
      _analyticsPath(_settings.analyticsPath.empty() ? DefaultAnalyticsPath() : _settings.analyticsPath) {
    const auto start = std::chrono::steady_clock::now();
    _clock = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    _log = [](const std::string& line) { std::cerr << "[host] " << line << "\n"; };
}

DesktopHost::~DesktopHost() = default;

namespace {
// Only plain file names of the card's folder are served (no folders, no way up).
bool PlainName(const std::string& name) {
    // The ban on a leading dot also rules out "." and "..", and the character check below rules
    // out "/". So "logo_1.png" passes and "a/b.png" does not.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}
// Endings are compared case-sensitively: "a.PNG" is sent as application/octet-stream.
const char* ContentType(const std::string& name) {
    if (name.ends_with(".png")) return "image/png";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}
}  // namespace

// card.txt is read again on each request, so an edited card is used without a restart.
void DesktopHost::AnswerNativeCard(const std::string& call) {
    const std::string folder = _settings.nativeCardFolder;
    std::ifstream in(folder + "/card.txt");
    if (folder.empty() || !in) {
        Log(call + ": no native ad card (no card.txt in the card folder)");
        return;
    }
    // Trailing line breaks must go: after a closing ";" they would form a part without a comma,
    // and NativeAdAnswer::Parse would refuse the whole answer.
    std::string answer((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // The server is started by the first card that needs it and then kept. A failed start discards
    // it again, so the next request makes a new attempt.
    if (!_cardServer) {
        _cardServer = std::make_unique<engine::LoopbackHttpServer>(
            [folder](const std::string& path, engine::LoopbackHttpServer::Reply& reply) {
                // Drops the leading slash: "/a.png" becomes "a.png", while "/" gives an empty
                // name, which PlainName refuses.
                const std::string name = path.size() > 1 ? path.substr(1) : std::string();
                std::ifstream file(folder + "/" + name, std::ios::binary);
                if (!PlainName(name) || !file) return;  // 404
                reply.status = 200;
                reply.contentType = ContentType(name);
                reply.body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            });
        std::string error;
        if (!_cardServer->Start(error)) {
            Log(call + ": the test card cannot be served: " + error);
            _cardServer.reset();
            return;
        }
    }
    // The card file cannot know the server's address in advance, so it writes {base} (6
    // characters) and each occurrence is replaced here, after the server has started.
    for (std::size_t at = answer.find("{base}"); at != std::string::npos; at = answer.find("{base}", at))
        answer.replace(at, 6, _cardServer->base());
    Log(call + ": the local test card");
    Post("onRetrurnBtnStr", answer);
}

// An unknown name throws instead of returning a number that the caller could take for a real
// answer.
int DesktopHost::CallInt(std::string_view method) {
    if (method == "getGGtype") {
        Log("getGGtype() -> " + std::to_string(_settings.adLevel));
        return _settings.adLevel;
    }
    throw HostError("host activity has no method " + std::string(method));
}

// Each branch returns, so the throw at the end is reached only by a name that nothing here
// handles. Names are compared exactly as spelled, including "showInsertSzie", so they must change
// together with the callers.
void DesktopHost::CallStatic(std::string_view method, const std::vector<HostArg>& args) {
    const std::string call = Describe(method, args);
    if (method == "onEvent") {
        AppendAnalytics(ArgString(args, 0));
        return;  // analytics are too frequent to log each
    }
    if (method == "androidToast") {
        _toasts.push_back({ArgString(args, 0), _clock()});
        Log("toast: " + ArgString(args, 0));
        return;
    }
    // The flag is set before the handler runs, so the request is on record even when no handler
    // has been installed.
    if (method == "exitGame") {
        Log(call + ": closing the game");
        _exitRequested = true;
        if (_exitHandler) _exitHandler();
        return;
    }
    // The two callbacks get delays of 0 and 1, so onVideoShow comes before onVideoComplete. This
    // method posts no close or failure callback.
    if (method == "showVideo") {
        Log(call + ": a rewarded video plays and is watched to the end");
        PostAfter("onVideoShow", std::nullopt, 0);
        PostAfter("onVideoComplete", std::nullopt, 1);
        return;
    }
    // Success is reported without any user action, so VivoScript's reward step can be tried on a
    // desktop.
    if (method == "enterVivoGameCenter") {
        Log(call + ": a phone would open vivo's game center");
        Post("enterVivoGameCenterSucccess");
        return;
    }
    if (method == "showBanner") {
        _bannerVisible = true;
        Log(call + ": banner shown");
        return;
    }
    if (method == "hideBanner") {
        _bannerVisible = false;
        Log(call + ": banner hidden");
        return;
    }
    if (method == "showNative") {
        _nativeVisible = true;
        Log(call + ": native ad shown");
        return;
    }
    if (method == "hideNative") {
        _nativeVisible = false;
        Log(call + ": native ad hidden");
        return;
    }
    if (method == "showInsertIdIndex" || method == "showInsertId" || method == "showInsertSzie") {
        ++_interstitials;
        Log(call + ": interstitial ad");
        return;
    }
    if (method == "FullScreenVideo") {
        ++_fullScreenVideos;
        Log(call + ": full-screen video ad");
        return;
    }
    // Both requests get the same card; the ad id and the geometry appear only in the log line.
    if (method == "showNativeImage_self" || method == "showNativeImage_selfId") {
        AnswerNativeCard(call);
        return;
    }
    // Requests that would open a page on a phone: here they only leave a log line, and nothing is
    // posted back.
    static const std::pair<std::string_view, const char*> kOpens[] = {
        {"haoping", "the store's rating page"},
        {"yszc", "the privacy policy"},
        {"more", "more games"},
        {"slts", "the age-rating notice"},
        {"nativeImageBtnClicked_self", "the native ad's page"},
    };
    for (const auto& [name, what] : kOpens) {
        if (method == name) {
            Log(call + ": a phone would show " + what);
            return;
        }
    }
    throw HostError("host activity class has no method " + std::string(method));
}

// `now` must come from the same clock that stamped the toasts. A toast counts from its own time up
// to, but not including, kToastSeconds later.
std::vector<DesktopHost::Toast> DesktopHost::VisibleToasts(double now) const {
    std::vector<Toast> out;
    for (const Toast& t : _toasts)
        if (now - t.time < kToastSeconds && now >= t.time) out.push_back(t);
    return out;
}

void DesktopHost::AppendAnalytics(const std::string& event) {
    std::error_code ec;
    const std::filesystem::path path(_analyticsPath);
    // The error code is ignored on purpose: if the folder could not be made, opening the file
    // fails next and that is logged.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        Log("cannot append analytics to " + _analyticsPath + " (event " + event + ")");
        return;
    }
    // ordered_json keeps the insertion order, so "t" is written before "event".
    out << nlohmann::ordered_json{{"t", UtcIsoNow()}, {"event", event}}.dump() << "\n";
}

void DesktopHost::Log(const std::string& line) const {
    if (_log) _log(line);
}

// The reference is taken before the move, since `host` is null afterwards. HostSystem then owns
// the host, so the returned reference must not be used after that system is gone. The exit handler
// refers to the engine, which must outlive the host.
DesktopHost& InstallDesktopHost(engine::Engine& engine, const HostSettings& settings,
                                std::string receiverName) {
    CurrentHostSettings() = settings;
    auto host = std::make_unique<DesktopHost>(settings);
    DesktopHost& ref = *host;
    ref.SetExitHandler([&engine] { engine.Quit(0); });
    engine.AddSystem<engine::HostSystem>(std::move(receiverName), std::move(host));
    engine.AddSystem<HostOverlay>();
    return ref;
}

// Null when no host is installed or when the installed one is of another type.
DesktopHost* CurrentDesktopHost() {
    return engine::HasHost() ? dynamic_cast<DesktopHost*>(&engine::Host()) : nullptr;
}
