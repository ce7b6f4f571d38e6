#pragma once
// The currencies and prize kinds a configuration row can name. Rows store the number, so the values
// are fixed.
#include "platform/enum_names.h"

namespace K537_Game {

enum class PrizeType : int {
  None = 0,
  Gold = 1,
  Diamond = 2,
  // Measured against the production rate; the reader of the row decides the amount. No balance.
  Earnings = 3,
};
TIDY_ENUM_NAMES(PrizeType, None, Gold, Diamond, Earnings)

}  // namespace K537_Game
