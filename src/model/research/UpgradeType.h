/*
 * Names the upgrade kinds; each enumerator's name is part of its level's save key, so renaming one
 * detaches the level players have already saved.
 */
#pragma once
// The kinds of permanent research upgrade.
#include "platform/enum_names.h"

namespace Research {

enum class UpgradeType : int {
  None = 0,
  ProductPrize = 1,
  AnimationSpeed = 2,
  PipelineSpeed = 3,
  EfficientProduction = 4,
  ValuablesApple = 5,
  AutoCollectTime = 6,
  SpeedTime = 7,
  FreeGold = 8,
  UpgradeCost = 9,
};
TIDY_ENUM_NAMES(UpgradeType, None, ProductPrize, AnimationSpeed, PipelineSpeed, EfficientProduction, ValuablesApple,
                AutoCollectTime, SpeedTime, FreeGold, UpgradeCost)

}  // namespace Research
