#pragma once
// What an unlock pad opens.
#include "platform/enum_names.h"

namespace K537_Game {

enum class UnlockType : int {
  None = 0,
  UnlockWorld = 1,
  UnlockHire = 2,
  UnlockTrash = 3,
  UnlockItem = 4,
};
TIDY_ENUM_NAMES(UnlockType, None, UnlockWorld, UnlockHire, UnlockTrash, UnlockItem)

}  // namespace K537_Game
