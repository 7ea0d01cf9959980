#pragma once
// The delayed-call service: one call after a delay, on the main thread.
//
// Contract
// - DelayCallBack(Delay, CallBack) calls CallBack once, `Delay` seconds of game time from now (the
//   game time scale stretches it; it only departs from 1 during the short hit-stop of a bite), in the
//   frame phase after the Updates. Nothing is returned and a pending call cannot be cancelled, so it
//   may run after the component that asked for it was disabled or destroyed: the callback tolerates
//   that, or passes its owner, whose destruction then skips the call.
// - Needs a running engine (engine::Scheduler::Current()).
#include "core/CallBackDelegate.h"
#include "platform/object/Object.h"

class TimeManager {
  public:
    TimeManager() = delete;

    static void DelayCallBack(float Delay, CallBackDelegate::Callback<> CallBack);
    // The same, skipped when `owner` is gone by then.
    static void DelayCallBack(float Delay, CallBackDelegate::Callback<> CallBack,
                              engine::Ref<engine::Object> owner);
};
