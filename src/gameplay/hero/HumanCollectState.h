#pragma once
// The hero's task states.
#include "platform/enum_names.h"

namespace K537_Game {

enum class HumanCollectState : int {
  Collecting = 0,
  TaskOutRubbish = 1,
  Unlock = 2,
};
TIDY_ENUM_NAMES(HumanCollectState, Collecting, TaskOutRubbish, Unlock)

}  // namespace K537_Game
