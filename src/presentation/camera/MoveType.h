#pragma once
// Local axes of a camera node, combinable: MoveType::X | MoveType::Z moves in the ground plane.
#include "platform/enum_names.h"

enum class MoveType : int { None = 0, X = 1, Y = 2, Z = 4 };

constexpr MoveType operator|(MoveType a, MoveType b) { return static_cast<MoveType>(static_cast<int>(a) | static_cast<int>(b)); }
constexpr bool HasFlag(MoveType set, MoveType flag) { return (static_cast<int>(set) & static_cast<int>(flag)) != 0; }
// The axis index (0, 1, 2) of each single flag, in order.
inline constexpr MoveType kMoveAxes[3] = {MoveType::X, MoveType::Y, MoveType::Z};
