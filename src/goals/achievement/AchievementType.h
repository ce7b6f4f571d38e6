#pragma once
// What an achievement counts. ProduceTimes counts every payment the wallet receives (mostly one per
// piece sold at a trash can); the others count the town's milestones.
#include "platform/enum_names.h"

namespace Achievement {

enum class AchievementType : int {
  None = 0,
  ProduceTimes = 1,
  CollectRubbish = 2,  // pieces the hero picked up
  EarnGold = 3,        // gold received, in whole coins
  UnlockHouse = 4,     // houses of the achievement's world that are open
  HireWorker = 5,      // workers hired in the achievement's world
  HeroLevel = 6,       // the hero's level
};
TIDY_ENUM_NAMES(AchievementType, None, ProduceTimes, CollectRubbish, EarnGold, UnlockHouse, HireWorker, HeroLevel)

}  // namespace Achievement
