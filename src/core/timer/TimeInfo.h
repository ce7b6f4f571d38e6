#pragma once
// One game-time timer. It counts the scaled frame time, so it stands still while the time scale is 0
// (the app in the background). Made and driven by TimerManager; callers keep the shared handle to
// pause, resume, stop or destroy it.
#include <functional>
#include <string>

#include "core/LogClass.h"
#include "core/timer/TimerType.h"
#include "platform/enum_names.h"

class TimeInfo : public LogClass {
  TIDY_TYPE_NAME("TimeInfo")

 public:
  enum class State { Init = 0, Play = 1, Pause = 2, Stop = 3, Destroy = 4 };

  TimeInfo(float times, std::function<void()> backCall, TimerType timerType, std::string key = "");

  void PauseTime() { state = State::Pause; }
  // From any state, Stop included; the accumulated time is kept.
  void PlayTime() { state = State::Play; }
  // Stays registered, with its time reset, until PlayTime().
  void StopTime() {
    state = State::Stop;
    currentTime = 0;
  }
  // Leaves the manager for good.
  void DestroyTime();
  bool IsDestroy() const { return state == State::Destroy; }

  // One frame: adds the scaled delta and fires at most once, carrying the surplus into the next period.
  void OnUpdate();

  const std::string& Key() const { return key; }
  State GetState() const { return state; }
  float CurrentTime() const { return currentTime; }
  float Times() const { return times; }
  TimerType GetTimerType() const { return timerType; }

 private:
  float currentTime = 0;
  float times;
  std::function<void()> backCall;
  State state = State::Play;
  TimerType timerType;
  std::string key;
};

TIDY_ENUM_NAMES(TimeInfo::State, Init, Play, Pause, Stop, Destroy)
