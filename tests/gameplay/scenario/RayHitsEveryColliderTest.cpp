// Rays were clipped to start inside the margin of a collider at the edge of the world, and Bullet
// reports no hit for a ray that starts inside a shape: the cut demo's melon could never be cut, the
// hero's probes missed lamp posts and houses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/camera.h"
#include "platform/physics.h"
#include "support/headless_game.h"

namespace {

TEST(RayHitsEveryCollider, ARayDownThroughTheCentreOfEveryActiveColliderHitsIt) {
  for (const char* scenePath : {"Scenes/Town", "Scenes/CutDemo"}) {
    SCOPED_TRACE(scenePath);
    HeadlessGame game(scenePath);
    game.Start();
    game.Frames(12);
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(&game.scene());
    ASSERT_NE(world, nullptr);
    int checked = 0;
    for (engine::BoxCollider* box : game.scene().FindComponents<engine::BoxCollider>()) {
      if (!box->isActiveAndEnabled()) continue;
      const engine::WorldBox where = box->worldBox();
      auto crosses = [&](glm::vec3 from, glm::vec3 direction) {
        const std::vector<engine::RaycastHit> hits = world->RaycastAll(from, direction);
        return std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return h.collider == box; });
      };
      for (float above : {10.0f, 50.0f})
        EXPECT_TRUE(crosses(where.centre + glm::vec3(0, above, 0), {0, -1, 0}))
            << box->node()->name() << " from " << above << " above its centre";
      // As a swipe or a tap aims: from the camera, at the centre and near each corner.
      if (const engine::Camera* camera = engine::Camera::main()) {
        const glm::vec3 eye = camera->node()->position();
        EXPECT_TRUE(crosses(eye, where.centre - eye)) << box->node()->name() << " from the camera";
        for (const glm::vec3& corner : where.Corners()) {
          const glm::vec3 aim = glm::mix(where.centre, corner, 0.9f);
          EXPECT_TRUE(crosses(eye, aim - eye)) << box->node()->name() << " from the camera, near a corner";
        }
      }
      ++checked;
    }
    EXPECT_GT(checked, 3);
  }
}

}  // namespace
