#pragma once
// Game-wide timed effects. Stored by name in the buff keys ("buff_Boost").
#include "platform/enum_names.h"

namespace Buff {

enum class BuffType : int {
  None = 0,
  AutoCollect = 1,  // never registered in this game: every question about it answers false
  Boost = 2,        // gold per rubbish piece times the boost ratio
  Speed = 3,        // plus the speed ratio on the speed factor of the hero and the workers
  NoAd = 4,         // advertisements skipped
  Capacity = 5,     // the hero's level capacity doubled
};
TIDY_ENUM_NAMES(BuffType, None, AutoCollect, Boost, Speed, NoAd, Capacity)

}  // namespace Buff
