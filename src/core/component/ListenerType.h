#pragma once
#include "platform/enum_names.h"

// What a designer marked a button as; read by no code.
enum class ListenerType { None = 0, Custom = 1, Close = 2 };
TIDY_ENUM_NAMES(ListenerType, None, Custom, Close)
