#include <gtest/gtest.h>

#include "nav_town.h"
#include "platform/loop.h"
#include "support/log_capture.h"

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using navtest::Block;
using navtest::Ground;

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = scene.CreateNode("GameManager")->AddComponent<engine::NavMeshSurface>();
    // A 20 x 20 yard with a wall across its middle that leaves gaps at both ends (|z| > 6).
    Ground(scene, nullptr, {0, 0, 0}, {20, 20});
    Block(scene, nullptr, {0, 0, 0}, {1, 2, 12}, "wall");
  }
  engine::Scene scene;
  engine::NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshTest, PathsGoAroundObstacles) {
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshPath path;
  ASSERT_TRUE(surface->CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -5, 0.05f);
  EXPECT_NEAR(path.corners.back().x, 5, 0.05f);
  EXPECT_NEAR(path.corners.back().y, 0, 0.15f);
  // Every corner in between rounds an end of the wall (the mesh's outline may cut into the agent
  // radius by up to its simplification error, about a cell).
  for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
    EXPECT_GE(std::abs(path.corners[i].z), 5.95f) << i;
    EXPECT_LT(std::abs(path.corners[i].x), 1.5f) << i;
  }
}

TEST_F(NavMeshTest, UnreachableAndUnknownDestinations) {
  Ground(scene, nullptr, {30, 0, 0}, {6, 6}, "island");
  ASSERT_TRUE(surface->BuildNavMesh());

  NavMeshPath path;
  EXPECT_TRUE(surface->CalculatePath({-5, 0, 0}, {30, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().x, 10.0f);  // ends where the yard ends
  EXPECT_GT(path.corners.back().x, 9.0f);

  EXPECT_FALSE(surface->CalculatePath({-5, 0, 0}, {100, 0, 100}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());

  // A point inside an obstacle is reached at the nearest floor beside it.
  EXPECT_TRUE(surface->CalculatePath({-5, 0, 0}, {0, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, SamplePositionFindsTheFloorAndNotTheWallTop) {
  ASSERT_TRUE(surface->BuildNavMesh());
  engine::NavMeshHit hit;
  ASSERT_TRUE(surface->SamplePosition({3, 0.5f, 3}, 1.0f, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.15f);
  EXPECT_NEAR(hit.position.x, 3, 1e-3f);
  EXPECT_FALSE(surface->SamplePosition({0, 2.0f, 0}, 0.4f, hit));  // on top of the wall
  EXPECT_FALSE(surface->SamplePosition({40, 0, 0}, 1.0f, hit));
}

TEST_F(NavMeshTest, UnlockingAnAreaRebuildsOnlyItsTiles) {
  engine::Node* area = scene.CreateNode("World2");
  Ground(scene, area, {25, 0, 0}, {30, 20});  // joins the yard at x = 10
  Block(scene, area, {25, 0, 5}, {4, 3, 4}, "house");
  area->SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  int before = surface->lastBuild().tilesTotal;
  std::uint64_t version = surface->version();

  NavMeshPath path;
  surface->CalculatePath({-5, 0, 0}, {30, 0, 0}, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);

  // Nothing changed: nothing is rebuilt.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(surface->lastBuild().tilesBuilt, 0);
  EXPECT_EQ(surface->version(), version);

  area->SetActive(true);
  ASSERT_TRUE(surface->BuildNavMesh());
  const auto& stats = surface->lastBuild();
  EXPECT_GT(stats.tilesTotal, before);
  EXPECT_GT(stats.tilesBuilt, 0);
  EXPECT_LT(stats.tilesBuilt, stats.tilesTotal);  // the far side of the yard stays as it was
  EXPECT_TRUE(surface->CalculatePath({-5, 0, 0}, {30, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // The house is an obstacle of the new area, taller than an agent and solid inside.
  engine::NavMeshHit hit;
  EXPECT_FALSE(surface->SamplePosition({25, 0, 5}, 1.5f, hit));
}

TEST_F(NavMeshTest, ARebuildOverFramesSwapsInWholeAndFollowsLaterChanges) {
  engine::Node* area = scene.CreateNode("World2");
  Ground(scene, area, {25, 0, 0}, {30, 20});
  area->SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  surface->tilesPerFrame = 1;
  const std::uint64_t version = surface->version();
  NavMeshPath path;

  area->SetActive(true);
  surface->BuildNavMeshOverFrames();
  ASSERT_TRUE(surface->buildPending());
  // A second change before the first is done: the house must be in the mesh that lands.
  scene.RunUpdate();
  Block(scene, area, {25, 0, 5}, {4, 3, 4}, "house");
  surface->BuildNavMeshOverFrames();
  int frames = 0;
  while (surface->buildPending() && frames < 100) {
    // The mesh the walkers see is the old one, whole, every frame until the new one replaces it.
    EXPECT_EQ(surface->version(), version);
    EXPECT_TRUE(surface->CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_FALSE(surface->CalculatePath({-5, 0, 0}, {30, 0, 0}, path) &&
                 path.status == NavMeshPathStatus::PathComplete);
    scene.RunUpdate();
    ++frames;
  }
  EXPECT_GT(frames, 1);  // spread, one tile a frame
  EXPECT_FALSE(surface->buildPending());
  EXPECT_NE(surface->version(), version);
  EXPECT_TRUE(surface->CalculatePath({-5, 0, 0}, {30, 0, 0}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  engine::NavMeshHit hit;
  EXPECT_FALSE(surface->SamplePosition({25, 0, 5}, 1.5f, hit));
  // What landed is what a build at once makes of the same scene: nothing is left to rebuild.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(surface->lastBuild().tilesBuilt, 0);
}

TEST_F(NavMeshTest, AFailedBuildKeepsThePreviousMesh) {
  {
    engine::Scene empty;
    auto* lonely = empty.CreateNode("GameManager")->AddComponent<engine::NavMeshSurface>();
    Block(empty, nullptr, {0, 0, 0}, {1, 1, 1});
    LogCapture logs;
    EXPECT_FALSE(lonely->BuildNavMesh());
    EXPECT_EQ(logs.Count(engine::log::Level::Error), 1);
    EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "no walkable geometry"));
    EXPECT_FALSE(lonely->hasData());
  }
  ASSERT_TRUE(surface->BuildNavMesh());
  for (auto* box : scene.FindComponents<engine::BoxCollider>()) box->SetEnabled(false);
  LogCapture logs;
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 1);
  NavMeshPath path;
  EXPECT_TRUE(surface->CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
}

TEST_F(NavMeshTest, TriggersAgentsAndIgnoredNodesDoNotShapeTheFloor) {
  engine::Node* trigger = Block(scene, nullptr, {5, 0, 5}, {2, 2, 2}, "pad");
  trigger->GetComponent<engine::BoxCollider>()->isTrigger = true;
  engine::Node* walker = Block(scene, nullptr, {-5, 0, 5}, {1, 2, 1}, "worker");
  walker->AddComponent<engine::NavMeshAgent>();
  engine::Node* ignored = Block(scene, nullptr, {-5, 0, -5}, {2, 2, 2}, "decor");
  ignored->AddComponent<engine::NavMeshModifier>()->area = engine::NavMeshArea::Ignore;
  ASSERT_TRUE(surface->BuildNavMesh());

  engine::NavMeshHit hit;
  for (glm::vec3 p : {glm::vec3(5, 0, 5), glm::vec3(-5, 0, 5), glm::vec3(-5, 0, -5)}) {
    ASSERT_TRUE(surface->SamplePosition(p, 0.3f, hit)) << p.x << "," << p.z;
    EXPECT_LT(hit.distance, 0.15f);
  }
}

}  // namespace
