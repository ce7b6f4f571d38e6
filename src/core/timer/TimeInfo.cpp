/*
 * Advances a timer by frame time, runs its callback when the period is exceeded, and unregisters
 * it from TimerManager once it is finished or destroyed.
 */
#include "core/timer/TimeInfo.h"

#include "core/timer/TimerManager.h"
#include "platform/loop.h"

TimeInfo::TimeInfo(float times, std::function<void()> backCall, TimerType timerType, std::string key)
    : times(times), backCall(std::move(backCall)), timerType(timerType), key(std::move(key)) {}

void TimeInfo::DestroyTime() {
  if (state == State::Destroy) return;
  state = State::Destroy;
  TimerManager::Instance().RemoveTimeInfo(*this);
}

void TimeInfo::OnUpdate() {
  if (state != State::Play) return;
  currentTime += engine::Time::deltaTime();
  if (!(times < currentTime)) return;
  // With a period of 1 and frames of 0.4, it fires at 1.2 and carries 0.2.
  currentTime -= times;
  if (backCall) backCall();
  if (timerType == TimerType::Once) {
    TimerManager::Instance().RemoveTimeInfo(*this);
    state = State::Destroy;
  }
}
