// Swipes over a headless scene: the tagged box is cut along the swipe, the rest is left alone.
#include <gtest/gtest.h>

#include "core/SingletonRegistry.h"
#include "platform/camera.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "presentation/cutter/CutMode.h"
#include "support/log_capture.h"

namespace {

class CutModeTest : public ::testing::Test {
 protected:
  CutModeTest() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests(750, 1334);
    engine::Input::Reset();
    engine::Node* cam = scene.CreateNode("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    cutter = scene.CreateNode("Cutter")->AddComponent<CutMode>();
    target = Box("Target", {0, 0, 0}, "cutObj");
    plain = Box("Plain", {0, 4, 0}, "Untagged");
    loop.Run(1);
  }
  ~CutModeTest() override {
    engine::Input::Reset();
    ResetAllSingletonsForTests();
  }

  engine::Node* Box(const char* name, glm::vec3 at, const char* tag) {
    engine::Node* n = scene.CreateNode(name);
    n->SetLocalPosition(at);
    n->SetLocalScale({2, 2, 2});
    n->SetTag(tag);
    n->AddComponent<engine::MeshRenderer>()->color = {0.9f, 0.4f, 0.2f, 1};
    n->AddComponent<engine::BoxCollider>();
    return n;
  }

  // Press, drag and release over three frames, positions in screen pixels (origin bottom left).
  void Swipe(glm::vec2 from, glm::vec2 to) {
    engine::Input::InjectMousePosition(from);
    engine::Input::InjectMouseButton(0, true);
    loop.Run(1);
    engine::Input::InjectMousePosition(to);
    loop.Run(1);
    engine::Input::InjectMouseButton(0, false);
    loop.Run(1);
  }

  glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(engine::Camera::main()->WorldToScreenPoint(world)); }

  engine::Scene scene;
  engine::HeadlessBackend backend{1.0 / 60.0};
  engine::FrameLoop loop{scene, &backend};
  std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Install(loop);
  CutMode* cutter = nullptr;
  engine::Node* target = nullptr;
  engine::Node* plain = nullptr;
};

struct SwipeCase {
  const char* name;
  glm::vec2 along;  // swipe direction on screen
  // The side (in world space) the cut object keeps. The swipe's angle is measured from the nearer
  // of up and down, so a vertical swipe keeps the same side whichever way it goes.
  glm::vec3 keeps;
};

TEST_F(CutModeTest, SwipeAcrossTheTaggedBoxCutsItAlongTheSwipe) {
  const SwipeCase cases[] = {
      {"left to right", {1, 0}, {0, 1, 0}},
      {"right to left", {-1, 0}, {0, -1, 0}},
      {"bottom to top", {0, 1}, {-1, 0, 0}},
      {"top to bottom", {0, -1}, {-1, 0, 0}},
      {"diagonal up and right", {1, 1}, glm::normalize(glm::vec3(-1, 1, 0))},
  };
  for (const SwipeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case cuts a fresh box.
    target->GetComponent<engine::MeshRenderer>()->geometry.reset();
    target->GetComponent<engine::BoxCollider>()->center = glm::vec3(0.0f);
    target->GetComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    const int before = cutter->newObjNum;
    const glm::vec2 centre = ScreenOf({0, 0, 0});
    LogCapture logs;
    Swipe(centre - c.along * 100.0f, centre + c.along * 100.0f);
    ASSERT_EQ(cutter->newObjNum, before + 1);
    const auto& kept = target->GetComponent<engine::MeshRenderer>()->geometry;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "leftMesh");
    for (const glm::vec3& v : kept->vertices) EXPECT_GE(glm::dot(v, c.keeps), -1e-4f);

    engine::Node* piece = scene.FindByName("newObj" + std::to_string(before));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->tag(), "cutObj");
    EXPECT_EQ(piece->localScale(), target->localScale());
    auto* pieceRenderer = piece->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(pieceRenderer && pieceRenderer->geometry);
    EXPECT_EQ(pieceRenderer->geometry->name, "rightMesh");
    EXPECT_EQ(pieceRenderer->color, target->GetComponent<engine::MeshRenderer>()->color);
    for (const glm::vec3& v : pieceRenderer->geometry->vertices) EXPECT_LE(glm::dot(v, c.keeps), 1e-4f);
    // Both pieces are solid to rays where they are, so each can be cut again.
    auto* box = piece->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    if (c.along.x == 0 || c.along.y == 0) {  // a slanted cut's wedges fill the same bounding box
      EXPECT_NEAR(glm::dot(box->center.get(), c.keeps), -0.25f, 1e-4f);
      EXPECT_NEAR(glm::dot(target->GetComponent<engine::BoxCollider>()->center.get(), c.keeps), 0.25f, 1e-4f);
    }
    scene.Destroy(piece);
    loop.Run(1);
  }
}

TEST_F(CutModeTest, ThePieceCanBeCutAgain) {
  const glm::vec2 centre = ScreenOf({0, 0, 0});
  Swipe(centre - glm::vec2(100, 0), centre + glm::vec2(100, 0));
  ASSERT_EQ(cutter->newObjNum, 1);
  // The lower piece, across the middle of its lower half, top to bottom.
  const glm::vec2 lower = ScreenOf({0, -0.5f, 0});
  Swipe(lower + glm::vec2(0, 30), lower - glm::vec2(0, 30));
  EXPECT_EQ(cutter->newObjNum, 2);
  ASSERT_NE(scene.FindByName("newObj1"), nullptr);
}

TEST_F(CutModeTest, UntaggedObjectsClicksAndMissesCutNothing) {
  const glm::vec2 centre = ScreenOf({0, 0, 0});
  // Over the untagged box.
  const glm::vec2 over = ScreenOf({0, 4, 0});
  Swipe(over - glm::vec2(100, 0), over + glm::vec2(100, 0));
  EXPECT_EQ(cutter->newObjNum, 0);
  EXPECT_FALSE(plain->GetComponent<engine::MeshRenderer>()->geometry);
  // A click (or a twitch) on the tagged box gives no direction to cut along.
  Swipe(centre, centre + glm::vec2(3, 2));
  EXPECT_EQ(cutter->newObjNum, 0);
  EXPECT_FALSE(target->GetComponent<engine::MeshRenderer>()->geometry);
  // A swipe over empty sky forgets the mesh, so a later cut has nothing to work on.
  Swipe(centre - glm::vec2(100, 0), centre + glm::vec2(100, 0));
  ASSERT_EQ(cutter->newObjNum, 1);
  const glm::vec2 sky = ScreenOf({0, -6, 0});
  Swipe(sky - glm::vec2(100, 0), sky + glm::vec2(100, 0));
  EXPECT_FALSE(cutter->_mesh);
  EXPECT_EQ(cutter->_hitPos, glm::vec3(0.0f));
  EXPECT_EQ(cutter->Cut(), nullptr);
  EXPECT_EQ(cutter->newObjNum, 1);
}

TEST_F(CutModeTest, CutSelfSplitsItsOwnObjectAtTheGround) {
  engine::Node* n = scene.CreateNode("Self");
  n->SetLocalPosition({5, 0.3f, 0});
  n->AddComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveType::Sphere;
  auto* self = n->AddComponent<CutMode>();
  ASSERT_NE(self->CutSelf(), nullptr);
  // The plane passes y = 0 in the world, y = -0.3 in the sphere: its bottom falls away.
  EXPECT_NEAR(n->GetComponent<engine::MeshRenderer>()->geometry->boundsMin().y, -0.3f, 1e-4f);
  ASSERT_NE(scene.FindByName("newObj0"), nullptr);
  EXPECT_NEAR(scene.FindByName("newObj0")->GetComponent<engine::MeshRenderer>()->geometry->boundsMax().y, -0.3f, 1e-4f);
  // A tagged object without a renderer is reported, not cut.
  engine::Node* bare = scene.CreateNode("Bare");
  LogCapture logs;
  EXPECT_EQ(bare->AddComponent<CutMode>()->CutSelf(), nullptr);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "no MeshRenderer"));
}

}  // namespace
