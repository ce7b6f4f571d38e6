/*
 * Bakes a navigation mesh over a small yard split by a wall and checks how an agent behaves on it:
 * moved by hand, planning a route, steering along it, or switched off. The fixture builds the
 * colliders and the agent but does not bake, so each test chooses when `BuildNavMesh` runs
 * relative to its requests. Time passes only through `Frames`, so whatever the agent does during
 * an update shows up only after stepping the loop. The yard covers x and z from -10 to 10; the
 * wall covers x from -0.5 to 0.5 and z from -6 to 6.
 */
#include <gtest/gtest.h>

#include "nav_town.h"
#include "platform/loop.h"
#include "support/log_capture.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using navtest::Block;
using navtest::Ground;

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::ResetForTests();
    surface = scene.CreateNode("GameManager")->AddComponent<engine::NavMeshSurface>();
    Ground(scene, nullptr, {0, 0, 0}, {20, 20});
    Block(scene, nullptr, {0, 0, 0}, {1, 2, 12}, "wall");
    agentNode = scene.CreateNode("hero");
    agent = agentNode->AddComponent<NavMeshAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Step(1.0 / 60.0);
  }

  engine::Scene scene;
  // Must stay declared after `scene`: members are initialised in declaration order, and the loop
  // is built from the scene.
  engine::FrameLoop loop{scene};
  engine::NavMeshSurface* surface = nullptr;
  engine::Node* agentNode = nullptr;
  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, MoveSlidesAlongAWallAndStaysOnTheMesh) {
  ASSERT_TRUE(surface->BuildNavMesh());
  // Warping to y = 1 is deliberate: the agent has to be brought down to the mesh, not left
  // hanging.
  ASSERT_TRUE(agent->Warp({-2, 1, 0}));
  EXPECT_NEAR(agentNode->position().y, 0, 0.15f);  // put down on the floor

  // Pushed diagonally into the wall: it slides along it instead of stopping or passing through.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(agent->Move({0.1f, 0, 0.05f}));
  glm::vec3 p = agentNode->position();
  // Unhindered, 40 pushes of 0.1 would carry x from -2 to 2, beyond the wall. The face is at x =
  // -0.5, and the further 0.25 demands clearance for the agent's body.
  EXPECT_LT(p.x, -0.5f - 0.25f);
  EXPECT_GT(p.x, -1.2f);
  // The sideways part of the push survives in full: 40 * 0.05 = 2.
  EXPECT_NEAR(p.z, 2.0f, 0.05f);

  // Pushed off the yard's edge: it stops at the edge, on the floor.
  for (int i = 0; i < 200; ++i) agent->Move({-0.1f, 0, 0});
  p = agentNode->position();
  EXPECT_GT(p.x, -10.0f);
  EXPECT_LT(p.x, -9.0f);
  EXPECT_NEAR(p.y, 0, 0.15f);
  engine::NavMeshHit hit;
  EXPECT_TRUE(surface->SamplePosition(p, 0.05f, hit));
}

TEST_F(NavMeshAgentTest, DestinationGivesCornersFromWhereTheAgentStands) {
  ASSERT_TRUE(surface->BuildNavMesh());
  agent->speed = 0;  // plans only, like the hero's guide line
  agent->Warp({-5, 0, 0});
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  auto corners = agent->path().corners;
  // Start, at least one bend around a wall end, and goal.
  ASSERT_GE(corners.size(), 3u);
  float along = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) along += glm::distance(corners[i - 1], corners[i]);
  EXPECT_NEAR(agent->remainingDistance(), along, 1e-3f);
  // The straight line is 10 long. Passing a wall end at about z = 6.25 takes two legs of hypot(5,
  // 6.25), roughly 8 each, so about 16 in total.
  EXPECT_GT(along, 2 * std::hypot(5.0f, 6.25f) - 0.01f);  // around the wall, not through it

  agent->Move({0, 0, 1});
  Frames(1);
  EXPECT_NEAR(agentNode->position().x, -5, 1e-3f);  // speed 0: the agent does not walk by itself
  // `corners` is a copy, so it has to be read again to see the path that now starts at the moved
  // agent.
  corners = agent->path().corners;
  EXPECT_NEAR(corners.front().z, 1.0f, 0.05f);
  EXPECT_NEAR(corners.back().x, 5.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, RequestsBeforeTheFirstBakeWaitForIt) {
  EXPECT_FALSE(agent->Warp({-5, 0, 0}));
  // The warp reports failure because there is no mesh yet, but the node is still placed at the
  // requested point.
  EXPECT_NEAR(agentNode->position().x, -5, 1e-5f);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->pathPending());
  EXPECT_FALSE(agent->hasPath());
  Frames(2);
  EXPECT_TRUE(agent->pathPending());

  ASSERT_TRUE(surface->BuildNavMesh());
  // One frame after the bake is enough for the waiting request to be planned, without a second
  // `SetDestination`.
  Frames(1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, SteersAlongItsPathAndStops) {
  ASSERT_TRUE(surface->BuildNavMesh());
  agent->speed = 4;
  agent->angularSpeed = 720;
  agent->stoppingDistance = 0.2f;
  agent->Warp({-5, 0, 0});
  agent->SetDestination({5, 0, 0});
  Frames(10);
  EXPECT_GT(glm::length(agent->velocity()), 3.5f);
  EXPECT_GT(glm::dot(agentNode->forward(), glm::normalize(agent->velocity())), 0.9f);
  // Ten seconds at speed 4 allow 40 units of travel for a route of about 16, so the agent has
  // certainly had time to arrive.
  Frames(600);
  // The stopping distance of 0.2 plus some slack.
  EXPECT_LT(glm::distance(agentNode->position(), glm::vec3(5, 0, 0)), 0.35f);
  EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
}

TEST_F(NavMeshAgentTest, WithoutPositionUpdatesTheNodeStaysPut) {
  ASSERT_TRUE(surface->BuildNavMesh());
  agent->updatePosition = false;
  agent->updateRotation = false;
  agent->Warp({-5, 0, 3});
  agent->SetDestination({-5, 0, -3});
  Frames(30);
  EXPECT_NEAR(agentNode->position().z, 3, 1e-4f);
  // The simulated position walks on along the path while the node stays at z = 3; the two separate
  // once `updatePosition` is off.
  EXPECT_LT(agent->nextPosition().z, 2.0f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentRefusesDestinations) {
  ASSERT_TRUE(surface->BuildNavMesh());
  agent->Warp({-5, 0, 0});
  agent->SetDestination({5, 0, 0});
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->hasPath());  // switching off drops the path
  LogCapture logs;
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "NavMeshAgent.SetDestination"));
  EXPECT_FALSE(agent->Move({1, 0, 0}));

  agent->SetEnabled(true);
  agent->Warp(agentNode->position());
  EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
}

TEST_F(NavMeshAgentTest, AnAgentFindsItselfOnARebuiltMesh) {
  engine::Node* area = scene.CreateNode("World2");
  // Spans x from 10 to 40, touching the yard's edge. Being inactive, it is left out of the first
  // bake.
  Ground(scene, area, {25, 0, 0}, {30, 20});
  area->SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  agent->speed = 0;
  agent->Warp({9, 0, 8});
  // The request is accepted even though no mesh lies at x = 20; the failure appears in
  // `pathStatus`, not in the return value.
  ASSERT_TRUE(agent->SetDestination({20, 0, 0}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);

  area->SetActive(true);
  ASSERT_TRUE(surface->BuildNavMesh());
  // Its tile was rebuilt under it; the next read replans on the new mesh.
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(agent->path().status, NavMeshPathStatus::PathComplete);
  EXPECT_TRUE(agent->Move({2, 0, 0}));
  EXPECT_GT(agentNode->position().x, 10.5f);  // across the old edge of the yard

  // Dropping the mesh takes the agent off it.
  surface->RemoveData();
  LogCapture logs;
  EXPECT_FALSE(agent->Move({1, 0, 0}));
  EXPECT_FALSE(agent->Move({1, 0, 0}));
  EXPECT_EQ(logs.Count(engine::log::Level::Warning), 1);  // said once, not every frame
}

}  // namespace
