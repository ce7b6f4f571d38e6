#include <gtest/gtest.h>

#include "gameplay/GameplayFixture.h"
#include "core/component/BaseMonBehaviour.h"
#include "gameplay/hero/HumFsmSystem.h"
#include "gameplay/hero/HumanMovement.h"
#include "model/character/HeroInfo.h"
#include "platform/animation.h"
#include "platform/math.h"
#include "platform/navigation.h"

namespace {

using namespace K537_Game;

// The hero's movement as the hero component wires it: the stick from Character_Move, the movement
// machine updated once a frame.
class Walker : public BaseMonBehaviour, public IHumanMoveInter {
  TIDY_COMPONENT("Walker")

 public:
  HumanMovement movement;
  std::unique_ptr<HumFsmSystem> fsm;
  float speed = 2;

  void Awake() override {
    BaseMonBehaviour::Awake();
    RegEvent(EventEnum::Character_Move, [this](const glm::vec2& d) { movement.PlayerInput = d; });
  }
  void Update() override { fsm->Update(); }

  float Speed() const override { return speed; }
  glm::vec2 PlayerInput() const override { return movement.PlayerInput; }
  bool IsCanWalk() override { return movement.IsCanWalk(speed, HeroInfo::CanWalkTags); }
  void RefreshMoveRotation() override { movement.RefreshMoveRotation(); }
  void RefreshMovePos() override { movement.RefreshMovePos(speed, engine::Time::deltaTime()); }
  void SetAnimatorState(int id) override { movement.SetAnimatorState(id); }
};

class HumanMovementTest : public GameplayFixture {
 protected:
  HumanMovementTest() {
    engine::Node* root = scene.CreateNode("Town");
    surface = root->AddComponent<engine::NavMeshSurface>();
    Block(root, "Ground", {0, -0.05f, 0}, {20, 0.1f, 20}, "Ground")->AddComponent<engine::NavMeshModifier>();
    Block(root, "Wall", {3.5f, 1, 0}, {1, 2, 20}, "Untagged");
    surface->BuildNavMesh();

    engine::Node* hero = scene.CreateNode("Hero");
    engine::Node* model = scene.CreateNode("Model", hero);
    scene.CreateNode("LeftArm", model);
    auto* box = hero->AddComponent<engine::BoxCollider>();
    box->center = {0, 0.8f, 0};
    box->size = {0.5f, 1.6f, 0.6f};
    box->isTrigger = true;
    auto* agent = hero->AddComponent<engine::NavMeshAgent>();
    agent->speed = 0;
    animator = hero->AddComponent<engine::Animator>();
    walker = hero->AddComponent<Walker>();
    walker->movement = {hero, box, agent, animator};
    agent->Warp({0, 0, 0});
    walker->fsm = HumFsmSystem::CreateHumanMoveFsm(walker);
  }

  engine::Node* Block(engine::Node* parent, const char* name, glm::vec3 at, glm::vec3 size, const char* tag) {
    engine::Node* n = scene.CreateNode(name, parent);
    n->SetTag(tag);
    n->SetLocalPosition(at);
    n->AddComponent<engine::BoxCollider>()->size = size;
    return n;
  }
  void Stick(glm::vec2 d) { EventManager::Instance().EmitEvent(EventEnum::Character_Move, d); }
  glm::vec3 Position() const { return walker->node()->position(); }
  void ExpectFacing(glm::vec3 d) const {
    glm::vec3 f = walker->node()->forward();
    EXPECT_NEAR(f.x, d.x, 1e-4f);
    EXPECT_NEAR(f.y, d.y, 1e-4f);
    EXPECT_NEAR(f.z, d.z, 1e-4f);
  }

  engine::NavMeshSurface* surface = nullptr;
  engine::Animator* animator = nullptr;
  Walker* walker = nullptr;
};

TEST_F(HumanMovementTest, WalksWhereTheStickPointsFacingItAndStopsAtAWall) {
  EXPECT_EQ(animator->GetInteger("State"), 0);
  Stick({1, 0});
  Frames(30);  // half a second at 2 units per second
  EXPECT_EQ(walker->fsm->Id(), StateId::Walk);
  EXPECT_EQ(animator->GetInteger("State"), 1);
  EXPECT_NEAR(Position().x, 1.0f, 0.05f);
  // The first step went where the hero faced before the stick turned it (+z), as the probes saw it.
  EXPECT_NEAR(Position().z, 2.0f / 60.0f, 1e-3f);
  ExpectFacing({1, 0, 0});

  // Against the wall the straight probe finds no ground, a turned one does: the hero keeps to the
  // wall's face and slides along it instead of going through.
  Frames(120);
  EXPECT_LT(Position().x, 3.0f);  // the wall's face
  EXPECT_GT(Position().x, 2.2f);
  ExpectFacing({1, 0, 0});

  // Turning away: it faces the stick at once, and walks again.
  Stick({0, -1});
  Frames(1);
  ExpectFacing({0, 0, -1});
  Frames(10);
  EXPECT_EQ(animator->GetInteger("State"), 1);
  EXPECT_LT(Position().z, -0.2f);
}

TEST_F(HumanMovementTest, ReleasingTheStickStandsAndKeepsTheFacing) {
  Stick({0, 1});
  Frames(10);
  ASSERT_EQ(animator->GetInteger("State"), 1);
  Stick({0, 0});
  Frames(1);
  EXPECT_EQ(walker->fsm->Id(), StateId::Stand);
  EXPECT_EQ(animator->GetInteger("State"), 0);
  glm::vec3 at = Position();
  Frames(10);
  EXPECT_EQ(Position(), at);
  ExpectFacing({0, 0, 1});
}

TEST_F(HumanMovementTest, ANarrowFanFindsNoWayAroundWhatAWideOneSteersPast) {
  // A post straight ahead that hides the probe points up to 11 degrees to either side.
  engine::Node* root = scene.Find("Town");
  Block(root, "Post", {0.4f, 1, 0}, {0.2f, 2, 0.16f}, "Untagged");
  walker->node()->LookAt(Position() + glm::vec3(1, 0, 0));
  walker->movement.PlayerInput = {1, 0};
  walker->movement.Move_Deviation_Angle = 10;  // the tool-3 body: up to 9 degrees
  EXPECT_FALSE(walker->IsCanWalk());
  EXPECT_EQ(walker->movement.MoveDirection, glm::vec2(1, 0));
  walker->movement.Move_Deviation_Angle = 45;
  ASSERT_TRUE(walker->IsCanWalk());
  // The first free probe, +i before -i: just past the post's edge to the hero's right, which is
  // world -z here (the collision margin widens the post by a little).
  glm::vec2 d = walker->movement.MoveDirection;
  float degrees = glm::degrees(std::atan2(-d.y, d.x));
  EXPECT_GE(degrees, 11.5f);
  EXPECT_LE(degrees, 15.5f);
  EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);  // whole degrees only
  EXPECT_NEAR(glm::length(d), 1.0f, 1e-4f);
  // With nothing walkable in reach the hero stands, still facing the stick.
  Block(root, "Fence", {0.45f, 1, 0}, {0.6f, 2, 4}, "Untagged");
  EXPECT_FALSE(walker->IsCanWalk());
}

}  // namespace
