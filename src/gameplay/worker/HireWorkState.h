#pragma once
// What a hired worker is doing; the value is also what its component shows as `state`.
#include "platform/enum_names.h"

namespace K537_Game {

enum class HireWorkState : int {
  Collecting = 0,
  GoTrashCan = 1,
  TaskOutRubbish = 2,
  GoGetItem = 3,
  ShowUI = 4,
};
TIDY_ENUM_NAMES(HireWorkState, Collecting, GoTrashCan, TaskOutRubbish, GoGetItem, ShowUI)

}  // namespace K537_Game
