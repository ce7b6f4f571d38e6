/*
 * Looks the surface up afresh on each call, so no pointer is kept across scenes; a missing scene
 * and a missing surface end in the same logged error.
 */
#include "gameplay/common/SceneNavMesh.h"

#include "core/LogClass.h"
#include "platform/navigation.h"

namespace K537_Game::SceneNavMesh {

void RefreshNavMeshSurface() {
  engine::Scene* scene = engine::Scene::Current();
  engine::NavMeshSurface* surface = scene ? scene->FindComponent<engine::NavMeshSurface>() : nullptr;
  if (!surface) {
    LogClass::ErrLog("RefreshNavMeshSurface: the scene has no navigation-mesh surface", "K537_Game.SceneNavMesh");
    return;
  }
  surface->BuildNavMeshOverFrames();
}

}  // namespace K537_Game::SceneNavMesh
