#pragma once
// One buff, kept as the local-clock moment it ends, so it runs on while the game is closed.
#include <cstdint>

#include "core/LogClass.h"
#include "core/save/SaveLongData.h"
#include "model/buff/BuffType.h"
#include "model/time/RewardClock.h"

namespace Buff {

class BuffInfo : public LogClass {
  TIDY_TYPE_NAME("Buff.BuffInfo")

 public:
  explicit BuffInfo(BuffType buffType);

  BuffType Type() const { return type; }
  // Local clock ticks; 0 on a fresh save.
  std::int64_t BuffEndTime() const { return endTimeInfo.Data(); }
  bool IsActive() const;
  // Extends from the stored end while running, from now once expired; emits BuffInfoChange.
  bool AddBuffTime(float second);

 private:
  BuffType type;
  SaveLongData endTimeInfo;
  K537_Game::RewardClock::TrackedEnd trackedEnd{&endTimeInfo};
};

}  // namespace Buff
