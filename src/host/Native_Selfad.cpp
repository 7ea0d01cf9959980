/*
 * Takes a self-drawn ad card from enabling to display. OnEnable measures the canvas and flushAd
 * arms a timer; Request then sends the geometry through the bridge, and OnAnswer turns the reply
 * into downloads. Update polls these each frame, collects the decoded pictures in _arrived and
 * calls Show once none are left, while Fail drops the whole attempt. The cards share one registry,
 * which Show uses to hide the others. Timer and answer callbacks hold a Ref to the card, because
 * either may run after it is gone.
 */
#include "host/Native_Selfad.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "host/ADManager.h"
#include "host/NativeAdAnswer.h"
#include "platform/net/HttpFetch.h"
#include "platform/render/Canvas2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/PictureDecode.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UICanvas.h"

namespace {
constexpr float kRequestDelay = 0.01f;

// Filled by OnEnable and kept for the whole run. Entries are Refs that test false once their card
// is destroyed, so readers must check each one.
std::vector<engine::Ref<Native_Selfad>>& Registry() {
    static std::vector<engine::Ref<Native_Selfad>> cards;
    return cards;
}

// to_chars writes the fewest digits that read back as the same float and ignores the locale, so
// 400.0f gives "400" and the decimal sign is a point. It adds no terminating zero, hence the
// length taken from r.ptr.
std::string Shortest(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Climbs to the top of the hierarchy and lets each canvas found replace the one before, so the
// outermost wins over nested ones. Null when there is none.
engine::UICanvas* RootCanvas(const engine::GameObject& go) {
    engine::UICanvas* root = nullptr;
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<engine::UICanvas>()) root = c;
    return root;
}
}  // namespace

Native_Selfad::~Native_Selfad() = default;

void Native_Selfad::Awake() {
    RegisterOperation("flushAd", [this] { flushAd(); });
    RegisterOperation("onAdClick", [this] { onAdClick(); });
}

void Native_Selfad::Start() {
    if (clickBtn)
        if (auto* button = clickBtn->GetComponent<engine::Button>())
            button->onClick.AddListener(engine::Ref<engine::Object>(this), [this] { onAdClick(); });
}

std::vector<Native_Selfad*> Native_Selfad::AllAds() {
    std::vector<Native_Selfad*> out;
    for (const auto& card : Registry())
        if (card) out.push_back(card.get());
    return out;
}

// The canvas is refitted before its size is read, since tran divides by sw and sh. Without a root
// canvas both keep their old values, at first 0, and tran then reports a width and height of 0.
void Native_Selfad::OnEnable() {
    if (engine::UICanvas* canvas = RootCanvas(*gameObject())) {
        canvas->Refit();
        sw = canvas->size().x;
        sh = canvas->size().y;
    }
    auto& cards = Registry();
    // Dead entries go first, so the list does not grow with cards that were destroyed. The search
    // after it keeps a card that is enabled again from being registered twice.
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const auto& c) { return !c; }), cards.end());
    if (std::find(cards.begin(), cards.end(), this) == cards.end()) cards.emplace_back(this);
    if (bg) bg->gameObject()->SetActive(false);
    flushAd();
}

void Native_Selfad::OnDestroy() { _downloads.clear(); }

// The instance ID in the key gives each card a timer identity of its own: two cards can wait at
// once, while a second call for the same card meets DuplicateTimeOut. Without a bridge nothing is
// armed, and the card asks again only at the next call.
void Native_Selfad::flushAd() {
    if (!ADManager::_instance) return;
    engine::Ref<Native_Selfad> self(this);
    try {
        ADManager::_instance->setTimeOut(
            TimeOutAction("Native_Selfad.Request#" + std::to_string(GetInstanceID()),
                          [self] {
                              if (self) self->Request();
                          }),
            kRequestDelay);
    } catch (const DuplicateTimeOut&) {
        // A request is already due in a moment; it measures the card then.
    }
}

// Only the size is scaled, as the corner is already in screen pixels. Example: corner (100, 900),
// size 200x50, canvas 960x540 and screen 1920x1080 give width 200*1920/960 = 400, height
// 50*1080/540 = 100 and top 1080-900 = 180, so "100;180;400;100".
std::string Native_Selfad::tran(glm::vec2 topLeft, glm::vec2 size, float canvasW, float canvasH,
                                glm::vec2 screen) {
    const float w = canvasW > 0 ? size.x * screen.x / canvasW : 0;
    const float h = canvasH > 0 ? size.y * screen.y / canvasH : 0;
    return Shortest(topLeft.x) + ";" + Shortest(screen.y - topLeft.y) + ";" + Shortest(w) + ";" + Shortest(h);
}

std::string Native_Selfad::tran(const engine::RectTransform& rect) const {
    // The drawable the interface is drawn on (the window's size in pixels), as the canvas measures it.
    return tran(rect.GetWorldCorners()[1], rect.rect().size, sw, sh, glm::vec2(engine::Canvas().Size()));
}

// The button's string carries a fifth field, the background name, after its four numbers; with no
// name it ends in ";". An object that is absent or has no RectTransform leaves its string from the
// previous request in place.
void Native_Selfad::Request() {
    SetButtonBackground();
    if (bg)
        if (auto* r = bg->GetComponent<engine::RectTransform>()) adstr = tran(*r);
    if (clickBtn)
        if (auto* r = clickBtn->GetComponent<engine::RectTransform>()) btnstr = tran(*r) + ";" + btnbgname;
    engine::Ref<Native_Selfad> self(this);
    if (ADManager::_instance)
        ADManager::_instance->showNativeImageId(
            [self](const std::optional<std::string>& answer) {
                if (self) self->OnAnswer(answer);
            },
            posid, adstr, btnstr, adIndex);
}

// The background is optional: a missing file is passed over silently, and one that cannot be
// loaded is logged with Log rather than Fail, so the request still goes out.
void Native_Selfad::SetButtonBackground() {
    if (btnbgname.empty() || dataFolder.empty() || !clickBtn) return;
    auto* image = clickBtn->GetComponent<engine::Image>();
    if (!image) return;
    const std::string path = dataFolder + "/" + btnbgname + ".png";
    if (!std::filesystem::exists(path)) return;
    std::string error;
    if (engine::PicturePtr picture = engine::LoadPictureFile(path, kMaxPictureSide, kMaxPictureSide, error))
        image->sprite = picture;
    else
        Log("button background: " + error);
}

// Both lists are emptied before anything else, so pictures of an earlier answer cannot mix with
// those of this one. A null or empty answer ends here without a log line.
void Native_Selfad::OnAnswer(const std::optional<std::string>& answer) {
    _downloads.clear();
    _arrived.clear();
    if (!answer || answer->empty()) return;
    NativeAdAnswer parsed;
    std::string why;
    if (!NativeAdAnswer::Parse(*answer, parsed, why)) {
        Fail("the host's answer makes no card: " + why);
        return;
    }
    const std::string main = parsed.MainPicture();
    if (main.empty()) {
        Fail("the host's answer names no picture");
        return;
    }
    if (adtext) adtext->SetText(parsed.Get("clickBnText"));
    if (!parsed.Get("logo").empty()) StartDownload(parsed.Get("logo"), logo.get());
    StartDownload(main, bg.get());
}

void Native_Selfad::StartDownload(const std::string& url, engine::Image* target) {
    if (!engine::HttpFetch::AllowedScheme(url)) {
        Fail(url + ": only http and https addresses are fetched");
        return;
    }
    engine::FetchLimits limits{kMaxBytes, kTimeoutSeconds, kMaxRedirects, clock};
    // Captures nothing from the card, so it does not depend on the card still existing. Clearing
    // r.ok on a decoding error lets Update treat an unreadable picture just like a failed
    // download.
    auto decode = [](engine::FetchResult& r) {
        engine::DecodedPixels pixels;
        std::string error;
        if (!engine::DecodePixels(r.body.data(), r.body.size(), kMaxPictureSide, kMaxPictureSide, pixels,
                                  error)) {
            r.ok = false;
            r.error = error;
            return;
        }
        r.width = pixels.width;
        r.height = pixels.height;
        r.pixels = std::move(pixels.rgba);
        r.body.clear();
    };
    _downloads.push_back({engine::HttpFetch::Start(url, limits, decode), engine::Ref<engine::Image>(target)});
}

void Native_Selfad::Update() {
    // This early return also keeps Show from running in every idle frame: it is reached only in
    // the frame in which the last download finishes.
    if (_downloads.empty()) return;
    for (auto it = _downloads.begin(); it != _downloads.end();) {
        if (!it->fetch->Done()) {
            ++it;
            continue;
        }
        engine::FetchResult& r = it->fetch->Result();
        if (!r.ok) {
            // The error may already begin with the address; it is put in front only when it does
            // not, so the log names it once.
            const std::string error =
                r.error.find(it->fetch->url()) == 0 ? r.error : it->fetch->url() + ": " + r.error;
            // Fail empties _downloads, which invalidates both `it` and `r`, so the loop must be
            // left at once. The text is built beforehand for the same reason.
            Fail("picture refused: " + error);
            return;
        }
        // The pixels are moved out before the erase below destroys the fetch that owns the result.
        engine::DecodedPixels pixels{r.width, r.height, std::move(r.pixels)};
        _arrived.emplace_back(it->target, engine::PictureFromPixels(std::move(pixels)));
        it = _downloads.erase(it);
    }
    if (_downloads.empty()) Show();
}

// The sprites are set before the card becomes visible, so it never appears with the pictures of an
// earlier answer. A target destroyed during the download is skipped.
void Native_Selfad::Show() {
    for (auto& [target, picture] : _arrived)
        if (target) target->sprite = picture;
    _arrived.clear();
    for (Native_Selfad* other : AllAds())
        if (other != this && other->bg && other->bg->gameObject()->activeSelf())
            other->bg->gameObject()->SetActive(false);
    if (bg) bg->gameObject()->SetActive(true);
}

void Native_Selfad::Fail(const std::string& why) {
    // Dropping the fetches cancels them; their threads end within a moment.
    _downloads.clear();
    // Pictures that had already arrived go too, so a later Show cannot use them.
    _arrived.clear();
    if (bg) bg->gameObject()->SetActive(false);
    Log(why);
}

void Native_Selfad::Log(const std::string& line) {
    _lastLog = line;
    std::clog << "[Native_Selfad] " << line << "\n";
}

bool Native_Selfad::IsShown() const { return bg && bg->gameObject()->activeSelf(); }

// The card is hidden even when there is no bridge to report the click to.
void Native_Selfad::onAdClick() {
    if (ADManager::_instance) ADManager::_instance->nativeImageBtnClicked();
    if (bg) bg->gameObject()->SetActive(false);
}
