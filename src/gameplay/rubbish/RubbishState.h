#pragma once
// The stages of one piece of rubbish, from the pool to the ground, the bag and the trash can.
#include "platform/enum_names.h"

namespace K537_Game {

enum class RubbishState : int {
  None = 0,            // in the pool, not in the scene
  BeCollect = 1,       // lying on the ground, can be collected
  MoveCollectTop = 2,  // flying to a point just above the carrier's top node
  MoveCollect = 3,     // flying into the top node, then vanishing (no free slot)
  GoTrashCan = 4,      // jumping from the bag into a trash can
  InBag = 5,           // held in a stack slot on the carrier's back
};
TIDY_ENUM_NAMES(RubbishState, None, BeCollect, MoveCollectTop, MoveCollect, GoTrashCan, InBag)

}  // namespace K537_Game
