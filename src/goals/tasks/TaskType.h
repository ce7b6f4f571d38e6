#pragma once
// How a row chains to the next: a fixed chain by SortID (Normal), or drawn at random (Loop).
#include "platform/enum_names.h"

namespace Task {

enum class TaskType : int { None = 0, Loop = 1, Normal = 2 };
TIDY_ENUM_NAMES(TaskType, None, Loop, Normal)

}  // namespace Task
