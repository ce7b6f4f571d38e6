#pragma once
// What a store offer gives. Rows store the number, so the values are fixed.
#include "platform/enum_names.h"

namespace Store {

enum class StoreType : int {
  None = 0,
  GetTimeMoney = 1,             // gold worth Value seconds of production
  TimeSpeedUp = 2,              // Value seconds of the Boost buff
  AddDiamondByAdvertising = 3,  // a few diamonds for a rewarded advertisement
};
TIDY_ENUM_NAMES(StoreType, None, GetTimeMoney, TimeSpeedUp, AddDiamondByAdvertising)

}  // namespace Store
