#pragma once
#include "platform/enum_names.h"

// What a timer does once its period has elapsed: go away (Once) or start the next period (Loop).
// None behaves like Loop.
enum class TimerType { None = 0, Once = 1, Loop = 2 };
TIDY_ENUM_NAMES(TimerType, None, Once, Loop)
