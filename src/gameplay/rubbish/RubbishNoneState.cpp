/*
 * Turns the piece's collider off each time this state is entered.
 */
#include "gameplay/rubbish/RubbishNoneState.h"

namespace K537_Game {

void RubbishNoneState::OnEnterState() { SetColliderEnabled(false); }

}  // namespace K537_Game
