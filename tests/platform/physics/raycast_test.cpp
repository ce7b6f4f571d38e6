/*
 * Checks ray queries against box colliders: which box is hit, at what distance, in what order and
 * under which filters. The fixture pairs one scene with one physics world; its helper puts a
 * collider on a new node, and the ray calls must see it with no frame or step run in between. A
 * box is one unit wide unless a size is given, so one at z = 5 has its near face at 4.5, and the
 * expected distances are worked out that way. The last two tests build their own scene and world,
 * to check the order in which the two come and go.
 */
#include <gtest/gtest.h>

#include "platform/physics.h"

namespace {

using engine::BoxCollider;
using engine::Node;

class RaycastTest : public ::testing::Test {
 protected:
  // Trigger flag and size are set after the collider has joined its node, so the world has to
  // notice fields written later.
  BoxCollider* Box(const std::string& name, glm::vec3 position, bool trigger = false, glm::vec3 size = glm::vec3(1)) {
    Node* n = scene.CreateNode(name);
    n->SetPosition(position);
    auto* box = n->AddComponent<BoxCollider>();
    box->isTrigger = trigger;
    box->size = size;
    return box;
  }
  // Keeps the order of the hits, so comparing the result checks sorting as well as membership.
  std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.node->name());
    return out;
  }

  // Must stay declared before the world, which is built from it and, as the later member, is
  // destroyed first.
  engine::Scene scene;
  engine::PhysicsWorld world{scene};
};

TEST_F(RaycastTest, FirstHitIsNearestAndAllHitsComeSortedWithTriggers) {
  // Made far to near, so an unsorted answer would show.
  Box("far", {0, 0, 15});
  Box("trigger", {0, 0, 10}, true);
  Box("near", {0, 0, 5});

  // The distance is in world units, not in multiples of the direction: 4.5 here, not 2.25.
  auto first = world.Raycast({0, 0, 0}, {0, 0, 2});  // direction need not be unit length
  ASSERT_TRUE(first);
  EXPECT_EQ(first->node->name(), "near");
  EXPECT_EQ(first->collider, first->node->GetComponent<BoxCollider>());
  EXPECT_NEAR(first->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(first->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(first->normal.z, -1.0f, 1e-3f);

  auto all = world.RaycastAll({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(Names(all), (std::vector<std::string>{"near", "trigger", "far"}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);
  EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);

  // The limit of 12 falls between the trigger's face at 9.5 and the far box's at 14.5.
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 12.0f)), (std::vector<std::string>{"near", "trigger"}));
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1}, engine::kNoLimit, engine::kAllLayers, false)),
            (std::vector<std::string>{"near", "far"}));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
}

TEST_F(RaycastTest, TagAndLayerMaskComeFromTheNode) {
  // One unit high and centred at -0.5, so its top lies at y = 0.
  BoxCollider* ground = Box("ground", {0, -0.5f, 0}, false, {10, 1, 10});
  ground->node()->SetTag("Ground");
  ground->node()->SetLayer(3);
  BoxCollider* crate = Box("crate", {0, 1, 0});

  auto hit = world.Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, crate);
  EXPECT_EQ(hit->tag(), "Untagged");

  // The mask has one bit per layer, so the crate, never moved to layer 3, is passed over.
  hit = world.Raycast({0, 10, 0}, {0, -1, 0}, engine::kNoLimit, 1 << 3);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
  EXPECT_TRUE(hit->collider->CompareTag("Ground"));
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);

  // One tag asked for: the crate in the way is passed over, a trigger of that tag is not.
  hit = world.RaycastTagged({0, 10, 0}, {0, -1, 0}, "Ground");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ground);
  EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
  // Its top is at 3.5, which is 6.5 below the ray's start; the limit of 6 further down stops short
  // of it.
  BoxCollider* mat = Box("mat", {0, 3, 0}, true);
  mat->node()->SetTag("Ground");
  hit = world.RaycastTagged({0, 10, 0}, {0, -1, 0}, "Ground");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mat);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  EXPECT_FALSE(world.RaycastTagged({0, 10, 0}, {0, -1, 0}, "Ground", 6.0f));
  EXPECT_FALSE(world.RaycastTagged({0, 10, 0}, {0, -1, 0}, "Rubbish"));
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
  BoxCollider* a = Box("a", {0, 0, 5});
  BoxCollider* b = Box("b", {0, 0, 8});
  Box("c", {0, 0, 11});

  a->SetEnabled(false);
  b->node()->SetActive(false);
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"c"}));

  a->SetEnabled(true);
  b->node()->SetActive(true);
  EXPECT_EQ(Names(world.RaycastAll({0, 0, 0}, {0, 0, 1})), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RaycastTest, CollidersFollowTheirNodesWithoutAStep) {
  BoxCollider* box = Box("box", {0, 0, 5});
  box->center = {0, 0, 1};  // local offset
  Node* parent = scene.CreateNode("parent");
  box->node()->SetParent(parent);

  // Only the parent moves. The box is now centred at x = 3, z = 6, so a ray along x = 0 misses it
  // and one along x = 3 meets its face at 5.5.
  parent->SetPosition({3, 0, 0});
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}));
  auto hit = world.Raycast({3, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);

  // Scale and rotation of the hierarchy stretch and turn the box.
  parent->SetLocalScale({1, 1, 2});
  hit = world.Raycast({3, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  // The scale doubles the node's offset (10), the collider's centre (2) and its half depth (1): 10
  // + 2 - 1 = 11.
  EXPECT_NEAR(hit->distance, 2 * 5.0f + 2 * 1.0f - 1.0f, 1e-3f);

  // Depth 4 doubled is 8, so the near face is 4 in front of the centre at 12.
  box->size = {1, 1, 4};  // designer fields changed at run time count too
  hit = world.Raycast({3, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 12.0f - 4.0f, 1e-3f);
}

TEST_F(RaycastTest, RaysThatCannotHitAnythingAnswerNothing) {
  Box("box", {0, 0, 5});
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 0.0f));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
  // NaN compares false with everything, so a plain test for a limit of zero or less would let it
  // through.
  EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 1}, std::nanf("")).empty());
  // Starting inside a box does not hit it.
  EXPECT_FALSE(world.Raycast({0, 0, 5}, {0, 0, 1}));
}

TEST_F(RaycastTest, DestroyedCollidersLeaveTheWorld) {
  BoxCollider* box = Box("box", {0, 0, 5});
  EXPECT_EQ(world.colliderCount(), 1u);
  scene.Destroy(box->node());
  scene.FlushDestroyed();
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST(PhysicsWorldTest, TakesTheCollidersThatExistedBeforeIt) {
  engine::Scene scene;
  Node* n = scene.CreateNode("early");
  n->SetPosition({0, 0, 5});
  n->AddComponent<BoxCollider>();
  Node* off = scene.CreateNode("off");
  // Disabled before the world exists, so the count of 1 below leaves it out.
  off->AddComponent<BoxCollider>()->SetEnabled(false);

  engine::PhysicsWorld world(scene);
  EXPECT_EQ(world.colliderCount(), 1u);
  EXPECT_EQ(engine::PhysicsWorld::Of(&scene), &world);
  EXPECT_EQ(engine::PhysicsWorld::Current(), &world);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}));
}

}  // namespace

// The game lets go of its scene before its physics world; the world must not look back at it.
TEST(PhysicsWorldLifetime, AWorldMayOutliveItsScene) {
  auto scene = std::make_unique<engine::Scene>();
  engine::PhysicsWorld world(*scene);
  engine::Node* n = scene->CreateNode("box");
  n->AddComponent<BoxCollider>();
  n->SetPosition({0, 0, 5});  // told moved, not yet synced
  // Ends the scene early; the world is still used below and is destroyed afterwards, at the end of
  // the test.
  scene.reset();
  EXPECT_EQ(world.colliderCount(), 0u);
}
