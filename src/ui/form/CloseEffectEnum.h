#pragma once
// How a form leaves; the close finishes when its animation does.
#include "platform/enum_names.h"

enum class CloseEffectEnum { None, ToTop, ToBottom, ToLeft, ToRight, ToCenter, ToCenterAndFadeOut, FadeOut };
TIDY_ENUM_NAMES(CloseEffectEnum, None, ToTop, ToBottom, ToLeft, ToRight, ToCenter, ToCenterAndFadeOut, FadeOut)
