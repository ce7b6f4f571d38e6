#pragma once
// The hero's movement states; the value is also the animator's "State".
#include "platform/enum_names.h"

namespace K537_Game {

enum class StateId : int {
  Stand = 0,
  Walk = 1,
};
TIDY_ENUM_NAMES(StateId, Stand, Walk)

}  // namespace K537_Game
