#pragma once
// LevelMgr: loads scenes behind a one-second fade to black, and survives every scene change.
//
// Scene numbers: 0 boot, 1 start, 2 world. LoadScene(lv) loads scene lv modulo (scenes - 1), where
// 0 becomes the last scene: 1 -> 1, 2 -> 2, 3 -> 1, 4 -> 2; the boot scene is never loaded again.
// The load starts only when the screen is black; when it completes the start scene plays music 0,
// the world music 1, and the fade clears over one second.
#include <chrono>
#include <string>

#include "core/MonoSigleton.h"
#include "platform/object/Object.h"

namespace engine {
class Image;
}

class LevelMgr : public MonoSigleton<LevelMgr> {
  public:
    // The fade image at "Init/Loading".
    static inline engine::Ref<engine::Image> image;
    static inline int tmpLv = 0;
    static inline std::chrono::steady_clock::time_point sw;
    // "加载: {0} ms" with the last load's milliseconds.
    static inline std::string LoadTime;

    void Awake() override;
    void Start() override;

    static void LoadScene(int lv);
    static void LoadNextLv(int lv) { LoadScene(lv); }
    static void SetColorAlpha(float alpha);
    // The scene number LoadScene(lv) loads, for `sceneCount` scenes in the build.
    static int SceneNumber(int lv, int sceneCount);
};
