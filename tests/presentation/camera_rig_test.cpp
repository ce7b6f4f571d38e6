/*
 * Drives the camera components with events and fixed frame steps, then compares cameras, lenses
 * and nodes with values worked out by hand. An event sent through the shared EventManager changes
 * a target at once, such as currentPos, endFieldOfView or endOrthoSize, so targets are checked
 * straight after the emit. Stepping the loop then eases the node or lens towards that target, so
 * those checks follow a run of frames. Singletons, time and screen size outlive a single test, and
 * the fixture resets them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"
#include "platform/camera.h"
#include "platform/loop.h"
#include "presentation/camera/AdaptiveCamera.h"
#include "presentation/camera/CameraFieldOfViewMove.h"
#include "presentation/camera/CameraOrthographicMove.h"
#include "presentation/camera/CameraPerspective.h"
#include "presentation/camera/CharacterCamera.h"
#include "presentation/camera/FollowComponent.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

class CameraRigTest : public ::testing::Test {
 protected:
  // The screen is 750 x 1334 here, and the drag figures below depend on that size.
  CameraRigTest() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests(750, 1334);
  }
  // This body runs before the members are destroyed, so the singletons are reset while the scene
  // and its components still exist.
  ~CameraRigTest() override {
    ResetAllSingletonsForTests();
    engine::Screen::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Step(kDt);
  }
  engine::Camera* MainCamera() {
    engine::Node* n = scene.CreateNode("Main Camera");
    n->SetTag("MainCamera");
    return n->AddComponent<engine::Camera>();
  }

  // Must stay above the loop: members are built in declaration order, and the loop's initialiser
  // takes this scene.
  engine::Scene scene;
  engine::FrameLoop loop{scene};
};

TEST_F(CameraRigTest, FollowRigKeepsAngleAndDistanceWhenTheHeroIsReplaced) {
  engine::Camera* cam = MainCamera();
  engine::Node* hero = scene.CreateNode("Hero");
  hero->SetLocalPosition({2, 0, 3});
  engine::Node* follow = scene.CreateNode("Follow");
  auto* followComponent = follow->AddComponent<FollowComponent>();
  followComponent->followNode = hero;

  engine::Node* rig = scene.CreateNode("Rig");
  rig->SetLocalEulerAngles({50, 20, 0});
  rig->AddComponent<engine::VirtualCamera>();
  auto* rigCamera = rig->AddComponent<CharacterCamera>();
  rigCamera->FollowDistance = 12;
  rigCamera->followComponent = followComponent;
  rigCamera->CheckPos();
  // Read after CheckPos so that it holds the angle the rig settled on; later framings are compared
  // with this one value.
  const glm::quat angle = rig->rotation();

  // Checks three things: the camera is 12 units from the target, it lies straight behind it along
  // the rig's forward axis, and it has not turned. The last dot product is taken absolute because
  // q and -q are the same rotation.
  auto expectFraming = [&](engine::Node* target) {
    const glm::vec3 offset = cam->node()->position() - target->position();
    EXPECT_NEAR(glm::length(offset), 12.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(-offset), rig->forward()), 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(cam->node()->rotation(), angle)), 1.0f, 1e-6f);
  };
  Frames(3);
  expectFraming(hero);
  hero->SetLocalPosition({-4, 0, 8});
  Frames(1);
  expectFraming(hero);

  // A tool change swaps the body: a new object where the old stood, the old destroyed.
  const glm::vec3 before = cam->node()->position();
  engine::Node* newHero = scene.CreateNode("Hero");
  newHero->SetLocalPosition(hero->position());
  scene.Destroy(hero);
  // The new target stands exactly where the old one did, so once followNode is switched and
  // CheckPos called again, the next frame must leave the camera in place.
  followComponent->followNode = newHero;
  rigCamera->CheckPos();
  Frames(1);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(cam->node()->position(), before, 1e-4f))) << "the camera jumped";
  newHero->SetLocalPosition({1, 0, 1});
  Frames(2);
  expectFraming(newHero);
}

TEST_F(CameraRigTest, DragStaysInsideTheLimitsAroundTheCentre) {
  MainCamera();
  engine::Node* n = scene.CreateNode("Pan");
  n->SetLocalPosition({1, 10, 1});
  auto* pan = n->AddComponent<CameraFieldOfViewMove>();
  // Y is left out, so the height of 10 must survive every drag.
  pan->moveType = MoveType::X | MoveType::Z;
  pan->TouchXMoveType = MoveType::X;
  pan->TouchYMoveType = MoveType::Z;
  // Limits are offsets from centrePos: with the centre at 1, both X and Z may run from -4 to 6.
  pan->limitPosX = RangeValueInfo(-5, 5);
  pan->limitPosZ = RangeValueInfo(-5, 5);
  pan->centrePos = {1, 0, 1};
  // Scales the dragged share of the screen: 75 of 750 pixels is 0.1, times 40 gives 4 units. The
  // camera moves against the finger, so a drag to the left raises X from 1 to 5.
  pan->m_cameraScaleVal = 40;
  auto& bus = EventManager::Instance();

  // Table: drags (screen pixels from the start) and the clamped targets they lead to.
  struct Case {
    glm::vec3 to;
    float x, z;
  } cases[] = {
      {{375 - 75, 667, 0}, 1 + 4.0f, 1},                 // a tenth of the width left: +4 on X
      {{0, 667, 0}, 6, 1},                                 // far left: clamped at centre + 5
      {{750, 0, 0}, -4, 6},                                // right and down: both clamped
  };
  for (const Case& c : cases) {
    // The start event comes first in each case, since the move is measured from it. No frame runs
    // between cases, so only the targets change here.
    bus.EmitEvent(EventEnum::TouchStartWithOutUI, glm::vec3(375, 667, 0));
    bus.EmitEvent(EventEnum::TouchMoveWithOutUI, c.to);
    EXPECT_NEAR(pan->currentPos.x, c.x, 1e-3f);
    EXPECT_NEAR(pan->currentPos.z, c.z, 1e-3f);
    EXPECT_FLOAT_EQ(pan->currentPos.y, 10) << "an axis outside moveType keeps its target";
  }
  // The node glides to the target and never passes the limit.
  for (int i = 0; i < 120; ++i) {
    loop.Step(kDt);
    EXPECT_LE(std::abs(n->localPosition().x - 1), 5.0f + 1e-4f);
    EXPECT_LE(std::abs(n->localPosition().z - 1), 5.0f + 1e-4f);
  }
  // The target left by the last case.
  EXPECT_NEAR(n->localPosition().x, -4, 1e-2f);

  // No frame is stepped before the checks: this event moves the node itself, and the limits still
  // apply, taking 100 to 6 and -100 to -4.
  bus.EmitEvent(EventEnum::CameraPosImmediately, glm::vec3(100, 3, -100));
  EXPECT_FLOAT_EQ(n->localPosition().x, 6);
  EXPECT_FLOAT_EQ(n->localPosition().z, -4);
}

TEST_F(CameraRigTest, PinchChangesTheLensWithinItsRange) {
  MainCamera();
  engine::Node* rig = scene.CreateNode("Rig");
  auto* vcam = rig->AddComponent<engine::VirtualCamera>();
  engine::Node* n = scene.CreateNode("Zoom");
  n->SetActive(false);  // fields are set before the component wakes, as a template would
  auto* zoom = n->AddComponent<CameraFieldOfViewMove>();
  zoom->CanMoveFieldOfView = true;
  zoom->usingCamera = vcam;
  n->SetActive(true);
  EXPECT_EQ(CameraFieldOfViewMove::Instance(), zoom);
  EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 60);

  auto& bus = EventManager::Instance();
  loop.Step(kDt);  // gives the frame a delta
  bus.EmitEvent(EventEnum::EnlargeScreen);
  // Zooming runs at 30 degrees a second, so one event in a 1/60 s frame takes off half a degree:
  // 60 becomes 59.5.
  EXPECT_NEAR(zoom->endFieldOfView, 60 - 30 * kDt, 1e-4);
  // Asks for 100 degrees more within the same frame; the target stops at the lower end, 20.
  for (int i = 0; i < 200; ++i) bus.EmitEvent(EventEnum::EnlargeScreen);
  EXPECT_FLOAT_EQ(zoom->endFieldOfView, 20);
  // The lens trails its target and needs about a second of frames to arrive.
  Frames(60);
  EXPECT_NEAR(vcam->lens.fieldOfView, 20, 0.05);
  for (int i = 0; i < 500; ++i) bus.EmitEvent(EventEnum::ShrinkScreen);
  EXPECT_FLOAT_EQ(zoom->endFieldOfView, 60);
}

TEST_F(CameraRigTest, OrthographicRigZoomsOnATouchPanelAndBack) {
  MainCamera();
  auto* vcam = scene.CreateNode("Rig")->AddComponent<engine::VirtualCamera>();
  engine::Node* n = scene.CreateNode("Ortho");
  // Held inactive until usingCamera is set, because the lens is already expected at 2.4 on
  // activation, with no frame run.
  n->SetActive(false);
  auto* ortho = n->AddComponent<CameraOrthographicMove>();
  ortho->CanMoveOrthoSize = true;
  ortho->usingCamera = vcam;
  n->SetActive(true);
  EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 2.4f);
  EXPECT_EQ(CameraOrthographicMove::Instance(), ortho);
  EventManager::Instance().EmitEvent(EventEnum::ShowTouchUI, glm::vec3(3, 7, -2));
  // The event's height of 7 is dropped; only X and Z are taken over.
  EXPECT_EQ(ortho->currentPos, glm::vec3(3, 0, -2));
  EXPECT_FLOAT_EQ(ortho->endOrthoSize, 1);
  EventManager::Instance().EmitEvent(EventEnum::CloseTouchUI);
  EXPECT_FLOAT_EQ(ortho->endOrthoSize, 2.4f);
}

TEST_F(CameraRigTest, PerspectiveSmoothsTowardsTheRequestedFieldOfView) {
  engine::Camera* cam = MainCamera();
  cam->fieldOfView = 50;
  engine::Node* n = scene.CreateNode("Persp");
  n->SetActive(false);
  n->AddComponent<CameraPerspective>()->controlCamera = cam;
  n->SetActive(true);
  EventManager::Instance().EmitEvent(EventEnum::CameraFieldOfViewChange, 30.0f);
  // Two frames must leave the value strictly between 50 and 30, which rules out both a jump and a
  // standstill.
  Frames(2);
  EXPECT_LT(cam->fieldOfView, 50);
  EXPECT_GT(cam->fieldOfView, 30);
  Frames(60);
  EXPECT_NEAR(cam->fieldOfView, 30, 0.05);
}

TEST_F(CameraRigTest, AdaptiveCameraFitsTheExpectedExtent) {
  struct Case {
    const char* name;
    bool ortho;
    // Selects which extent counts; the other is 0 in the single-axis cases. An orthographic width
    // is divided by the aspect to get the size: 4 / 0.5 = 8, while a height of 7 is used as it is.
    AdaptiveCameraType type;
    float expectWidth, expectHeight;
    bool allowGreater;
    float fov, size;           // the main camera before
    float wantFov, wantSize;   // and after
  } cases[] = {
      // Width 5 at aspect 0.5 and distance 10: a = 10, 2 atan(10 / 10) = 90 degrees.
      {"width", false, AdaptiveCameraType::Width, 5, 0, false, 60, 5, 90, 5},
      {"height", false, AdaptiveCameraType::Height, 0, 10, false, 60, 5, 90, 5},
      {"ortho height", true, AdaptiveCameraType::Height, 0, 7, false, 60, 5, 60, 7},
      {"ortho width", true, AdaptiveCameraType::Width, 4, 0, false, 60, 5, 60, 8},
      // Already wider than expected and allowed to be: the measured height is applied unchanged.
      {"greater allowed", true, AdaptiveCameraType::Width, 1, 0, true, 60, 5, 60, 5},
      {"none", false, AdaptiveCameraType::None, 5, 5, false, 42, 5, 42, 5},
  };
  // Gives the aspect of 0.5 that the table assumes.
  engine::Screen::ResetForTests(500, 1000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Camera* cam = MainCamera();
    cam->orthographic = c.ortho;
    cam->fieldOfView = c.fov;
    cam->orthographicSize = c.size;
    engine::Node* n = scene.CreateNode("Adaptive");
    n->SetActive(false);
    auto* a = n->AddComponent<AdaptiveCamera>();
    a->type = c.type;
    a->expectWidth = c.expectWidth;
    a->expectHeight = c.expectHeight;
    a->isAllowGreaterThanExpect = c.allowGreater;
    n->SetActive(true);
    loop.Step(kDt);
    EXPECT_NEAR(cam->fieldOfView, c.wantFov, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, c.wantSize, 1e-4);
    // Each pass tags a new main camera, so the old one is destroyed and a frame run before the
    // next pass creates its own.
    scene.Destroy(n);
    scene.Destroy(cam->node());
    loop.Step(kDt);
  }
}

}  // namespace
