/*
 * Changes scenes in a chain of callbacks: fade in the cover image, load asynchronously, then start
 * the music and fade out. LoadScene returns right after starting the fade, so code following a
 * call still runs in the old scene. The image, requested level and timing are static, which lets
 * callers load without an instance.
 */
#include "flow/LevelMgr.h"

#include <algorithm>
#include <cstdio>

#include "flow/MusicManager.h"
#include "platform/app/StartupTrace.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace {
// Must match the scenes in the build, because SceneNumber wraps by it.
constexpr int kSceneCount = 3;
}

void LevelMgr::Awake() {
    MonoSigleton<LevelMgr>::Awake();
    if (engine::GameObject* go = engine::GameObject::Find("Init/Loading"))
        image = go->GetComponent<engine::Image>();
}

void LevelMgr::Start() { LoadScene(1); }

int LevelMgr::SceneNumber(int lv, int sceneCount) {
    int n = sceneCount - 1;
    // With a single scene the modulo would divide by zero, so the number passes through.
    if (n == 0) return lv;
    // Adding n handles negative levels: with n = 2, -1 gives -1, then 1.
    int number = ((lv % n) + n) % n;
    return number == 0 ? n : number;
}

void LevelMgr::SetColorAlpha(float alpha) {
    if (engine::Image* img = image.get()) img->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Fades run in real time, so a scene change is never held up by a slowed game.
void FadeTo(float target, float seconds, std::function<void()> done) {
    engine::Image* img = LevelMgr::image.get();
    if (!img) {
        // No fade image: the load still happens, on the same schedule.
        engine::Scheduler::Current().After(
            seconds,
            [done] {
                if (done) done();
            },
            true);
        return;
    }
    auto t = engine::DOFade(*img, target, seconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    if (done) t.OnComplete(std::move(done));
}
}  // namespace

void LevelMgr::LoadScene(int lv) {
    SetColorAlpha(0);
    tmpLv = lv;
    FadeTo(1, 1, [lv] {
        const int scene = SceneNumber(lv, kSceneCount);
        engine::StartupMark(("faded out, loading scene " + std::to_string(scene)).c_str());
        // Timing starts after the fade, so LoadTime covers the load alone.
        sw = std::chrono::steady_clock::now();
        auto op = engine::SceneManager::Current().LoadSceneAsync(scene);
        op->OnCompleted([scene] {
            if (scene == 2) MusicManager::Music(1);
            if (scene == 1) MusicManager::Music(0);
            SetColorAlpha(1);
            FadeTo(0, 1, nullptr);
            auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sw);
            LoadTime = "加载: " + std::to_string(ms.count()) + " ms";
        });
    });
}
