#pragma once
// How many pieces of rubbish the town can have out of their pools at once, as it stands: what its
// open worlds keep on their ground, and for each carrier (the hero, every hired worker) the stack on
// its back and the pieces in the air between the ground, the stack and the can. The game's loading
// makes the pools ready for that many, so play that opens nothing new clones no piece.
#include <cstddef>

namespace engine {
class Scene;
}

namespace K537_Game {

// Pieces a carrier has in the air at most: on their way to the can (one leaves the bag every 0.1 s
// and flies 0.7 s, then shrinks), and onto a stack that is already full. A hero walking the first
// world has had twelve up at once.
inline constexpr std::size_t kPiecesInTheAir = 20;

// The count for the scene's levels as bound to their worlds, and its carriers.
std::size_t RubbishReach(const engine::Scene& scene);

}  // namespace K537_Game
