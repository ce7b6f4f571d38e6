/*
 * Owns the timers through shared handles and steps them in creation order. Callbacks may add or
 * remove timers while a pass runs, so removal then only empties a slot, and the outermost pass
 * closes the gaps when it ends.
 */
#include "core/timer/TimerManager.h"

#include <algorithm>

std::shared_ptr<TimeInfo> TimerManager::CreateTimer(float time, std::function<void()> callback, TimerType timerType) {
  return CreateTimer(time, std::move(callback), timerType, "", true);
}

std::shared_ptr<TimeInfo> TimerManager::CreateTimer(float time, std::function<void()> callback, TimerType timerType,
                                                    std::string key, bool isDefaultPlay) {
  auto timer = std::make_shared<TimeInfo>(time, std::move(callback), timerType, std::move(key));
  if (!isDefaultPlay) timer->PauseTime();
  list.push_back(timer);
  return timer;
}

void TimerManager::OnUpdate() {
  // A depth rather than a flag, so that a pass started from a callback does not close up the list
  // under the outer one.
  ++passDepth_;
  // The length is read at every step so that timers made by callbacks run in this pass.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (auto timer = list[i]) timer->OnUpdate();  // the copy keeps a timer alive while it removes itself
  }
  if (--passDepth_ == 0 && hasHoles_) {
    std::erase(list, nullptr);
    hasHoles_ = false;
  }
}

// Every removal goes through here. Erasing during a pass would shift later timers down and make
// the loop miss one.
void TimerManager::Remove(std::size_t index) {
  if (passDepth_ > 0) {
    list[index].reset();
    hasHoles_ = true;
  } else {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

void TimerManager::RemoveTimeInfo(const TimeInfo& timeInfo) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &timeInfo) {
      Remove(i);
      return;
    }
}

void TimerManager::RemoveTimeInfo(const std::string& key) {
  // Runs backwards because an erase outside a pass moves only the entries already checked.
  for (std::size_t i = list.size(); i-- > 0;)
    if (list[i] && list[i]->Key() == key) Remove(i);
}

std::size_t TimerManager::Count() const {
  return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& t) { return t != nullptr; }));
}

std::vector<std::shared_ptr<TimeInfo>> TimerManager::Timers() const {
  std::vector<std::shared_ptr<TimeInfo>> out;
  for (const auto& t : list)
    if (t) out.push_back(t);
  return out;
}
