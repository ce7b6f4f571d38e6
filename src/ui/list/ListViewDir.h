#pragma once
// Which way a list view's rows run.
#include "platform/enum_names.h"

enum class ListViewDir { Vertical = 1, Horizontal = 2 };
TIDY_ENUM_NAMES(ListViewDir, Vertical, Horizontal)
