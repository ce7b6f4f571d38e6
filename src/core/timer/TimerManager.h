#pragma once
// The registry of game-time timers, stepped once per frame by the frame loop's owner.
//
// A pass visits the timers in creation order. A timer created during the pass (by a callback) is
// visited in that same pass; a timer removed during the pass is not visited afterwards, and its
// removal never makes the pass skip another timer.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/timer/TimeInfo.h"
#include "core/timer/TimerType.h"

class TimerManager : public Singleton<TimerManager> {
  TIDY_TYPE_NAME("TimerManager")

 public:
  std::shared_ptr<TimeInfo> CreateTimer(float time, std::function<void()> callback, TimerType timerType);
  // With isDefaultPlay false the timer starts paused.
  std::shared_ptr<TimeInfo> CreateTimer(float time, std::function<void()> callback, TimerType timerType,
                                        std::string key, bool isDefaultPlay);

  void OnUpdate();

  // Unregisters the timer; its state is left as it is.
  void RemoveTimeInfo(const TimeInfo& timeInfo);
  // Unregisters every timer with exactly this key ("" matches the timers made without one).
  void RemoveTimeInfo(const std::string& key);

  // Registered timers, in creation order.
  std::size_t Count() const;
  std::vector<std::shared_ptr<TimeInfo>> Timers() const;

 private:
  void Remove(std::size_t index);

  // Slots of timers removed during a pass are emptied and closed up when the pass ends, so indices
  // stay put while it runs.
  std::vector<std::shared_ptr<TimeInfo>> list;
  int passDepth_ = 0;
  bool hasHoles_ = false;
};
