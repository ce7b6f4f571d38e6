#pragma once
// Rebuilding the scene's navigation mesh after something walkable appeared (a world or a house
// unlocked). The surface sits on the GameManager object; the scene finds it, so the gameplay does
// not reach up into the boot for it.
namespace K537_Game::SceneNavMesh {

// Rebuilds the first navigation-mesh surface of the current scene over the next few frames (an
// unlock must not stall the frame it lands in; walkers keep the old mesh until the new one is whole);
// an error line when there is none.
void RefreshNavMeshSurface();

}  // namespace K537_Game::SceneNavMesh
