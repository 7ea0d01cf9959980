/*
 * Queues callbacks on the current scheduler. Each is moved into the queued closure, which keeps it
 * alive after the caller returns; the owner goes along as a handle.
 */
#include "core/TimeManager.h"

#include <utility>

#include "platform/time/Scheduler.h"

void TimeManager::DelayCallBack(float Delay, CallBackDelegate::Callback<> CallBack) {
    engine::Scheduler::Current().After(Delay, [cb = std::move(CallBack)] { cb(); });
}

void TimeManager::DelayCallBack(float Delay, CallBackDelegate::Callback<> CallBack,
                                engine::Ref<engine::Object> owner) {
    engine::Scheduler::Current().After(
        Delay, [cb = std::move(CallBack)] { cb(); }, owner);
}
