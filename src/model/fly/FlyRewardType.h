#pragma once
// The kinds of flying reward. Declared with the world model because the model answers the scheduler's
// questions about them (how long a buff lasts, how strong it is).
#include "platform/enum_names.h"

namespace FlyGold {

enum class FlyRewardType : int {
  None = 0,
  Coin = 1,
  AutoCollect = 2,
  Boost = 3,
  Speed = 4,
  AddItem = 5,
  AddCapacity = 6,
};
TIDY_ENUM_NAMES(FlyRewardType, None, Coin, AutoCollect, Boost, Speed, AddItem, AddCapacity)

}  // namespace FlyGold
