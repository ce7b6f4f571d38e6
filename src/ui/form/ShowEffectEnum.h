#pragma once
// How a form enters: slid in from beyond an edge of its canvas, grown from the centre, faded in.
#include "platform/enum_names.h"

// "FormCenterAndFadeIn" is the name templates use; it stays spelled so.
enum class ShowEffectEnum { None, FromTop, FromBottom, FromLeft, FromRight, FromCenter, FormCenterAndFadeIn, FadeIn };
TIDY_ENUM_NAMES(ShowEffectEnum, None, FromTop, FromBottom, FromLeft, FromRight, FromCenter, FormCenterAndFadeIn,
                FadeIn)
