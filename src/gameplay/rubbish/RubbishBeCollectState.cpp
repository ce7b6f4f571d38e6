/*
 * Switches the collider on as the piece enters this state.
 */
#include "gameplay/rubbish/RubbishBeCollectState.h"

namespace K537_Game {

void RubbishBeCollectState::OnEnterState() { SetColliderEnabled(true); }

}  // namespace K537_Game
