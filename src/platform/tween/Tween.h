#pragma once
// Tweens: a value moved from where it is to a target over a duration, with delay, easing by name,
// loops (restart or yo-yo, endless with -1) and start, step and completion actions.
//
// A tween starts on the first tween phase after it is made (after its delay); its from-value is read
// then. A tween whose target object is gone ends quietly (no completion action). Kill() stops it
// where it is; Kill(true) jumps to the end and runs the completion action. Time is game time unless
// SetUpdate(true) makes it real time (unaffected by the time scale).
//
//   DOScale(panel->transform(), glm::vec3(1), 0.3f).SetEase("OutBack").OnComplete([]{ ... });
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/object/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

class Transform;
enum class LoopType { Restart, Yoyo };

struct TweenState;

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : _s(std::move(s)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::string_view name);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(Ref<Object> target);
    Tween& OnStart(std::function<void()> action);
    Tween& OnUpdate(std::function<void()> action);
    Tween& OnComplete(std::function<void()> action);

    void Kill(bool complete = false);
    bool IsActive() const;   // not yet completed or killed
    float Progress() const;  // 0..1 of the current loop, uneased
    bool valid() const { return static_cast<bool>(_s); }

  private:
    std::shared_ptr<TweenState> _s;
};

// The general form: `capture` runs when the tween starts (read the from-value there) and `apply`
// gets the eased progress (0..1, beyond for overshooting eases).
Tween MakeTween(float duration, std::function<void()> capture, std::function<void(float)> apply,
                Ref<Object> target = {});

// Values through a getter and setter.
Tween DOFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
              Ref<Object> target = {});
Tween DOVector(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
               float duration, Ref<Object> target = {});
Tween DOColor(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
              float duration, Ref<Object> target = {});
// A plain number from `from` to `to` (for progress bars, counters).
Tween DOValue(float from, float to, float duration, std::function<void(float)> set, Ref<Object> target = {});

// Transforms (the tween ends quietly with the transform's object).
Tween DOMove(Transform& t, glm::vec3 to, float duration);
Tween DOLocalMove(Transform& t, glm::vec3 to, float duration);
Tween DORotate(Transform& t, glm::vec3 eulerTo, float duration);
Tween DOLocalRotate(Transform& t, glm::vec3 eulerTo, float duration);
Tween DORotateQuaternion(Transform& t, glm::quat to, float duration);
Tween DOScale(Transform& t, glm::vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
// Along the points (world positions), at even speed over the whole path.
Tween DOPath(Transform& t, std::vector<glm::vec3> points, float duration);

// Kills every tween whose target is `target`.
void KillTweens(const Object* target, bool complete = false);

class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    static TweenManager& Current();
    static bool HasCurrent();
    void Add(std::shared_ptr<TweenState> s);
    // Advances every tween by the frame's game and real time.
    void Update(float deltaTime, float unscaledDeltaTime);
    std::size_t activeCount() const;
    void KillTarget(const Object* target, bool complete);

  private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
    TweenManager* _previous = nullptr;
};

}  // namespace engine
