#pragma once
// The scene's physics layers by number; nothing in the game's behaviour reads them.
#include "platform/enum_names.h"

namespace K537_Game {

enum class Layers : int {
  Default = 0,
  TransparentFX = 1,
  IgnoreRaycast = 2,
  Ground = 3,
  Water = 4,
  UI = 5,
};
TIDY_ENUM_NAMES(Layers, Default, TransparentFX, IgnoreRaycast, Ground, Water, UI)

}  // namespace K537_Game
