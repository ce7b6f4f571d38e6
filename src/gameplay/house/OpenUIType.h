#pragma once
// Which house panel an open-UI area in front of a house opens.
#include "platform/enum_names.h"

namespace K537_Game {

enum class OpenUIType : int {
  None = 0,
  Employ = 1,
  Item = 2,
  TrashCan = 3,
};
TIDY_ENUM_NAMES(OpenUIType, None, Employ, Item, TrashCan)

}  // namespace K537_Game
