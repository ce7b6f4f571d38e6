#pragma once
// What a task counts.
#include "platform/enum_names.h"

namespace Task {

enum class TaskEnum : int {
  None = 0,
  WorkShopCount = 1,  // houses open in the town (read live)
  FactoryCount = 2,   // worlds open (read live)
  TouchTimes = 3,     // touches on the screen
  AddItem = 4,
  Merge = 5,
  InCome = 6,
  SizeUp = 7,      // hero level-ups (each one grows the bag)
  PlayerGame = 8,  // seconds of play; the row gives minutes
  CostGold = 9,    // gold spent; the row gives minutes of income
  EarnGold = 10,   // gold received; the row gives minutes of income
};
TIDY_ENUM_NAMES(TaskEnum, None, WorkShopCount, FactoryCount, TouchTimes, AddItem, Merge, InCome, SizeUp, PlayerGame,
                CostGold, EarnGold)

}  // namespace Task
