/*
 * Keeps one timed buff as a saved end tick: IsActive compares it with the clock, and AddBuffTime
 * moves it before emitting the change, so listeners read the new end.
 */
#include "model/buff/BuffInfo.h"

#include <algorithm>
#include <string>

#include "core/events/EventManager.h"
#include "model/TimeTicks.h"
#include "platform/clock.h"

namespace Buff {

BuffInfo::BuffInfo(BuffType buffType) : type(buffType), endTimeInfo("buff_" + engine::EnumName(buffType), 0) {}

bool BuffInfo::IsActive() const { return engine::Clock::NowTicks() < endTimeInfo.Data(); }

bool BuffInfo::AddBuffTime(float second) {
  endTimeInfo.SetValue(K537_Game::TimeTicks::ExtendEnd(endTimeInfo.Data(), second));
  EventManager::Instance().EmitEvent(EventEnum::BuffInfoChange, type);
  return true;
}

}  // namespace Buff
