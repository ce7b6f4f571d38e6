#pragma once
// The kinds of pool NodePoolManager keeps; a pool's object is named after its kind.
#include "platform/enum_names.h"

enum class PoolType {
  None = 0,
  TextAnimation = 1,
  GoldEffectCoin = 2,
  DiamondEffectCoin = 3,
  GoldCoin = 4,
  Diamond = 5,
  AppleEffect = 6,
  ShowEffect = 7,
  ComplexEffect = 8,
  Finger = 9,
};
TIDY_ENUM_NAMES(PoolType, None, TextAnimation, GoldEffectCoin, DiamondEffectCoin, GoldCoin, Diamond, AppleEffect,
                ShowEffect, ComplexEffect, Finger)
