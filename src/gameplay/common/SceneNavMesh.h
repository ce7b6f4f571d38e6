#pragma once
// Rebuilding the scene's navigation mesh after something walkable appeared (a world or a house
// unlocked). The surface sits on the GameManager object; the scene finds it, so the gameplay does
// not reach up into the boot for it.
namespace K537_Game::SceneNavMesh {

// Rebuilds the first navigation-mesh surface of the current scene; an error line when there is none.
void RefreshNavMeshSurface();

}  // namespace K537_Game::SceneNavMesh
