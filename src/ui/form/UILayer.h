#pragma once
// The layer of a form: its canvas's sort order, higher drawn on top.
#include "platform/enum_names.h"

enum class UILayer { NONE, BACKGROUND, NORMAL, NORMALPLUS, ADDITION, TOP, NOTICE, SHADE, DEBUG };
TIDY_ENUM_NAMES(UILayer, NONE, BACKGROUND, NORMAL, NORMALPLUS, ADDITION, TOP, NOTICE, SHADE, DEBUG)
