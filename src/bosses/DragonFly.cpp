/*
 * Answers two messages with a delayed, blinking banner, and sends a follow-up message once the
 * blinking ends. Start records the route and subscribes; BossComing also launches the dragon's
 * flight, while EggComing only runs the warning. Warning, Blink and FadeBanner are nested
 * coroutines, each awaited by the one above, so the follow-up cannot go out before the last fade
 * is done.
 */
#include "bosses/DragonFly.h"

#include "core/Messenger.h"
#include "flow/GameManager.h"
#include "flow/MusicManager.h"
#include "flow/SceneCtrl.h"
#include "host/ADManager.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace {
constexpr int kWarningSound = 20, kDragonMusic = 4;
}

void DragonFly::Start() {
    ShowBanner(false);
    if (auto* d = Dragon.get()) d->SetActive(false);
    // Empty entries are skipped and positions are copied once, so moving a waypoint object later
    // does not change the route.
    for (auto& p : LinePos)
        if (auto* go = p.get()) posList.push_back(go->transform().position());
    Messenger::AddListener("BossComingEvent",
                           CallBackDelegate::Callback<>::For(this, [this] { BossComing(); }));
    Messenger::AddListener("EggComingEvent",
                           CallBackDelegate::Callback<>::For(this, [this] { EggComing(); }));
}

void DragonFly::ShowBanner(bool show) {
    if (auto* banner = DragonWarning.get()) banner->gameObject()->SetActive(show);
}

void DragonFly::SetBannerAlpha(float alpha) {
    if (auto* banner = DragonWarning.get()) banner->color.a = alpha;
}

void DragonFly::BossComing() {
    if (auto* dragon = Dragon.get(); dragon && !posList.empty()) {
        dragon->transform().SetLocalPosition(posList[0]);
        dragon->SetActive(true);
        // Ends a flight still in progress; otherwise two tweens would pull at one model and the
        // older one could hide it in mid-route.
        _flight.Kill();
        engine::Ref<engine::GameObject> d(dragon);
        // Faces along its route: each step looks from where it was to where it now is.
        auto last = std::make_shared<glm::vec3>(posList[0]);
        _flight = engine::DOPath(dragon->transform(), posList, kFlightSeconds)
                      .SetEase("Linear")
                      .OnUpdate([d, last] {
                          if (!d) return;
                          const glm::vec3 now = d->transform().position(), step = now - *last;
                          // A step this short gives no usable direction, so the model keeps its
                          // last facing.
                          if (glm::length(step) > 1e-4f) d->transform().LookAt(now + step);
                          *last = now;
                      })
                      .OnComplete([d] {
                          if (d) d->SetActive(false);
                      });
    }
    // Outside the check above: the warning and its messages run even without a dragon or a route.
    StartSequence(Warning(0, true));
}

void DragonFly::EggComing() { StartSequence(Warning(1, false)); }

engine::Sequence DragonFly::Warning(int sprite, bool boss) {
    co_await engine::WaitForSeconds{kWarningDelay};
    if (boss)
        if (SceneCtrl::Instance) SceneCtrl::Instance->SetFarClip(200);
    // Without a matching picture the banner keeps its present one and the sequence carries on.
    if (auto* banner = DragonWarning.get(); banner && sprite < static_cast<int>(sprites.size()))
        banner->sprite = sprites[sprite];
    ShowBanner(true);
    co_await Blink();
    if (boss) {
        if (ADManager::_instance) ADManager::_instance->onEvent("20secondsAfterFirstGragonAttack");
        Messenger::Broadcast("BossComing");
        ShowBanner(false);
        MusicManager::Music(kDragonMusic);
    } else {
        Messenger::Broadcast("EggComing");
        ShowBanner(false);
        if (GameManager::Instance)
            GameManager::Instance->ShowMissonTips("天降<color=#ffff00>神蛋</color>,吞噬可获得大量经验值!");
    }
}

engine::Sequence DragonFly::FadeBanner(float to, float seconds) {
    const auto* banner = DragonWarning.get();
    // Starting from the current opacity avoids a jump when the banner is already partly faded.
    const float from = banner ? banner->color.a : 0;
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // The clamp absorbs the last frame's overshoot: with 0.7 s to fade and t at 0.72, the
        // ratio is 1 and the opacity ends exactly at the target.
        SetBannerAlpha(glm::mix(from, to, std::min(1.0f, t / seconds)));
    }
}

// The fades add up to 1 + 4 x 0.7 + 1 = 4.8 s, the value of kBlinkSeconds, so change them
// together. The sound plays at each peak, at about 1, 2.4 and 3.8 s.
engine::Sequence DragonFly::Blink() {
    auto warn = [] { MusicManager::Sound(kWarningSound); };
    co_await FadeBanner(1, 1);
    warn();
    co_await FadeBanner(0, 0.7f);
    co_await FadeBanner(1, 0.7f);
    warn();
    co_await FadeBanner(0, 0.7f);
    co_await FadeBanner(1, 0.7f);
    warn();
    co_await FadeBanner(0, 1);
}
