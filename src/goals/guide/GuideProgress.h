#pragma once
// The steps of the tutorial. The numbers are the order the steps compare by (a forward-only manager
// moves only to a higher one); saves hold the names.
#include "platform/enum_names.h"

namespace K537_Game {

enum class GuideProgress {
  None = 0,  // the tutorial is over
  UnlockFirstLine = 1,
  Collect = 2,
  TouchLevel = 3,
  Task = 4,
  TaskCollect = 5,
  Spin = 6,
  SpinBtn = 7,
  UIUpgrade = 8,
  Stone = 9,
  Achievement = 10,
  TouchScreen = 11,
  SizeUp = 12,
  TouchItemToScene = 13,
  AddItem = 14,
  Complex = 15,
  End = 16,
};
TIDY_ENUM_NAMES(GuideProgress, None, UnlockFirstLine, Collect, TouchLevel, Task, TaskCollect, Spin, SpinBtn,
                UIUpgrade, Stone, Achievement, TouchScreen, SizeUp, TouchItemToScene, AddItem, Complex, End)

}  // namespace K537_Game
