/*
 * Checks how cameras turn world points into screen points and back, which camera counts as the
 * main one, and how virtual cameras drive it, along with screen sizing, smoothing and injected
 * input. Camera tests build nodes in the fixture's scene, and those with virtual cameras advance
 * it through FrameLoop::Step, after which the main camera has taken over the winning rig's place.
 * Screen, Time and Input are shared static state, so they are reset around the tests. Input is
 * queued by the Inject calls and takes effect at the next BeginFrame.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/smooth_damp.h"

namespace {

using engine::Camera;
using engine::Screen;

// All three components must lie within eps. Both vectors are printed because EXPECT_TRUE alone
// would report only a false.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y
                                                      << "," << b.z;
}

class CameraTest : public ::testing::Test {
 protected:
  // The 750 by 1334 screen is what the expected pixel positions below are worked out from.
  CameraTest() {
    engine::Time::ResetForTests();
    Screen::ResetForTests(750, 1334);
  }
  ~CameraTest() override { Screen::ResetForTests(); }

  // The off-centre place and the two tilts mean that a dropped or swapped axis changes the
  // results. Both lens sizes are set, so a test can switch projection later.
  Camera* MakeCamera(bool ortho) {
    engine::Node* n = scene.CreateNode("Cam");
    n->SetLocalPosition({2, 9, -7});
    n->SetLocalEulerAngles({40, 15, 0});
    auto* c = n->AddComponent<Camera>();
    c->orthographic = ortho;
    c->orthographicSize = 6;
    c->fieldOfView = 55;
    return c;
  }

  engine::Scene scene;
};

// Whatever changes between two conversions (the camera's place, a parent's, the lens, the screen's
// size), the next one sees it: each answer matches a camera set up afresh the way this one now is.
TEST_F(CameraTest, ConversionsFollowEveryChangeOfPlaceLensAndSize) {
  engine::Node* rig = scene.CreateNode("Rig");
  Camera* c = MakeCamera(false);
  c->node()->SetParent(rig);
  const glm::vec3 point(3, 1, 4);
  struct Change {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the camera and its parent
    // are handed in as arguments.
    void (*apply)(Camera&, engine::Node&);
  };
  // The changes add up, and their order matters: the field of view has to change while the camera
  // is still in perspective, and the orthographic size only counts once the orthographic row has
  // run.
  const Change changes[] = {
      {"the camera moves", [](Camera& cam, engine::Node&) { cam.node()->SetLocalPosition({1, 8, -9}); }},
      {"the camera turns", [](Camera& cam, engine::Node&) { cam.node()->SetLocalEulerAngles({30, -10, 0}); }},
      {"a parent moves", [](Camera&, engine::Node& parent) { parent.SetLocalPosition({-2, 0, 1}); }},
      {"a parent turns", [](Camera&, engine::Node& parent) { parent.SetLocalEulerAngles({0, 20, 0}); }},
      {"the field of view", [](Camera& cam, engine::Node&) { cam.fieldOfView = 35; }},
      {"the clip planes", [](Camera& cam, engine::Node&) { cam.nearClipPlane = 1, cam.farClipPlane = 50; }},
      {"the screen's size", [](Camera&, engine::Node&) { Screen::ResetForTests(1334, 750); }},
      {"orthographic", [](Camera& cam, engine::Node&) { cam.orthographic = true; }},
      {"the orthographic size", [](Camera& cam, engine::Node&) { cam.orthographicSize = 9; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    c->WorldToScreenPoint(point);  // converted once before the change
    change.apply(*c, *rig);
    engine::Node* fresh = scene.CreateNode("Fresh");
    // The fresh camera has no parent, so it is given the world position and rotation, which
    // already include the rig's. It has converted nothing before, so it cannot answer from an
    // outdated result.
    fresh->SetPosition(c->node()->position());
    fresh->SetRotation(c->node()->rotation());
    auto* f = fresh->AddComponent<Camera>();
    f->orthographic = c->orthographic;
    f->orthographicSize = c->orthographicSize;
    f->fieldOfView = c->fieldOfView;
    f->nearClipPlane = c->nearClipPlane;
    f->farClipPlane = c->farClipPlane;
    ExpectNear(c->WorldToScreenPoint(point), f->WorldToScreenPoint(point));
    fresh->SetActive(false);
  }
}

TEST_F(CameraTest, ConversionsRoundTripInBothProjections) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* c = MakeCamera(ortho);
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-5, 2, 10)}) {
      // The z of the screen point holds the depth, without which the way back could not tell how
      // far along the ray the point was.
      const glm::vec3 s = c->WorldToScreenPoint(world);
      ExpectNear(c->ScreenToWorldPoint(s), world);
      ExpectNear(c->ViewportToScreenPoint(c->ScreenToViewportPoint(s)), s);
      // The ray through a point's screen position passes through the point.
      const engine::Ray ray = c->ScreenPointToRay(s);
      // This is the distance along the ray as long as its direction has unit length. It must be
      // positive, since the point lies ahead of the ray's start.
      const float along = glm::dot(world - ray.origin, ray.direction);
      EXPECT_GT(along, 0.0f);
      ExpectNear(ray.GetPoint(along), world);
    }
    scene.Destroy(c->node());
    scene.FlushDestroyed();
  }
}

TEST_F(CameraTest, ScreenFramesFollowTheConventions) {
  Camera* c = MakeCamera(false);
  // The camera's own axis lands mid-screen, at its distance; screen y grows upwards.
  const glm::vec3 ahead = c->node()->position() + c->node()->forward() * 10.0f;
  // Half of 750 by 1334 is 375 by 667, and z is the 10 units walked forward.
  ExpectNear(c->WorldToScreenPoint(ahead), {375, 667, 10}, 1e-2f);
  const glm::vec3 above = ahead + c->node()->up();
  const glm::vec3 right = ahead + c->node()->right();
  EXPECT_GT(c->WorldToScreenPoint(above).y, 667);
  EXPECT_GT(c->WorldToScreenPoint(right).x, 375);
  // Something behind the camera reports a negative depth, so callers can reject it.
  EXPECT_LT(c->WorldToScreenPoint(c->node()->position() - c->node()->forward()).z, 0.0f);
  // An orthographic camera of size 6 spans 12 units of height.
  c->orthographic = true;
  c->orthographicSize = 6;
  // The axis sits at 0.5 of the viewport, and 6 of the 12 units add another 0.5, which is the top
  // edge.
  const float top = c->WorldToViewportPoint(ahead + c->node()->up() * 6.0f).y;
  EXPECT_NEAR(top, 1.0f, 1e-4f);
}

TEST_F(CameraTest, MainCameraPrefersTagThenScreenCameraOfLowestDepth) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = scene.CreateNode("A")->AddComponent<Camera>();
  a->depth = 5;
  Camera* b = scene.CreateNode("B")->AddComponent<Camera>();
  b->depth = 1;
  EXPECT_EQ(Camera::main(), b);
  // The tag outweighs depth: A wins despite 5 against 1, and disabling it hands the role back to
  // B.
  a->node()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
}

TEST_F(CameraTest, ScreenKeepsARequestedWidthWhenTheWindowChanges) {
  Screen::SetWindowSize(1080, 2340);
  EXPECT_EQ(Screen::width(), 1080);
  Screen::SetResolution(720, 1560, true);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1560);
  Screen::SetWindowSize(1440, 2560);
  EXPECT_EQ(Screen::width(), 720);
  // The requested width stays and the height follows the window's new shape: 720 * 2560 / 1440 =
  // 1280.
  EXPECT_EQ(Screen::height(), 1280);
  Screen::SetWindowSize(0, 0);  // minimised: the size stays
  EXPECT_EQ(Screen::width(), 720);
}

TEST_F(CameraTest, VirtualCameraFollowsWithOffsetAndKeepsItsRotation) {
  engine::FrameLoop loop(scene);
  Camera* cam = MakeCamera(false);
  cam->node()->SetTag("MainCamera");
  engine::Node* rig = scene.CreateNode("Rig");
  rig->SetLocalEulerAngles({45, 0, 0});
  auto* vcam = rig->AddComponent<engine::VirtualCamera>();
  vcam->lens.fieldOfView = 35;
  engine::Node* target = scene.CreateNode("Target");
  target->SetLocalPosition({4, 0, 4});
  vcam->SetFollow(target);
  vcam->followOffset = {0, 7, -7};
  loop.Step(1.0 / 60);
  // Target (4, 0, 4) plus offset (0, 7, -7) gives (4, 7, -3), reached in one step as no damping is
  // set yet. The offset is not turned by the rig's 45 degree tilt.
  ExpectNear(rig->position(), {4, 7, -3});
  ExpectNear(cam->node()->position(), {4, 7, -3});
  EXPECT_FLOAT_EQ(cam->fieldOfView, 35);
  // A dot product of 1 between unit quaternions means the same rotation, so the camera has dropped
  // its own 40 and 15 degree tilts for the rig's.
  EXPECT_NEAR(glm::dot(cam->node()->rotation(), rig->rotation()), 1.0f, 1e-5f);

  // With damping it approaches without overshooting and gets there.
  vcam->damping = glm::vec3(0.3f);
  target->SetLocalPosition({10, 0, 4});
  float last = rig->position().x;
  // 240 steps of 1/60 are four seconds. In each one x may neither fall back nor pass 10, apart
  // from rounding.
  for (int i = 0; i < 240; ++i) {
    loop.Step(1.0 / 60);
    EXPECT_GE(rig->position().x, last - 1e-5f);
    EXPECT_LE(rig->position().x, 10.0f + 1e-4f);
    last = rig->position().x;
  }
  EXPECT_NEAR(last, 10.0f, 1e-2f);
}

TEST_F(CameraTest, HighestPriorityVirtualCameraDrivesAndHandsOverWhenDisabled) {
  engine::FrameLoop loop(scene);
  Camera* cam = MakeCamera(false);
  cam->node()->SetTag("MainCamera");
  // These rigs follow nothing, so each stays where it is put and the camera's position tells which
  // one is driving.
  auto makeRig = [&](const char* name, glm::vec3 at, int priority) {
    engine::Node* rig = scene.CreateNode(name);
    rig->SetLocalPosition(at);
    auto* vcam = rig->AddComponent<engine::VirtualCamera>();
    vcam->priority = priority;
    return vcam;
  };
  makeRig("Low", {1, 0, 0}, 5);
  engine::VirtualCamera* high = makeRig("High", {2, 0, 0}, 20);
  loop.Step(1.0 / 60);
  ExpectNear(cam->node()->position(), {2, 0, 0});

  high->node()->SetActive(false);
  loop.Step(1.0 / 60);
  ExpectNear(cam->node()->position(), {1, 0, 0});

  high->node()->SetActive(true);
  loop.Step(1.0 / 60);
  ExpectNear(cam->node()->position(), {2, 0, 0});
}

TEST(SmoothDamp, ReachesWithoutOvershootAndHoldsWhenPaused) {
  float v = 0, x = 0;
  for (int i = 0; i < 120; ++i) {
    // v carries the speed from one call to the next, so it has to be the same variable throughout
    // the loop.
    x = engine::SmoothDamp(x, 5.0f, v, 0.1f, 1.0f / 60);
    EXPECT_LE(x, 5.0f);
  }
  EXPECT_NEAR(x, 5.0f, 1e-3f);
  // With no time passed the start value must come back exactly, even though v still holds what the
  // loop left in it.
  EXPECT_EQ(engine::SmoothDamp(1.0f, 5.0f, v, 0.1f, 0.0f), 1.0f);
  // A speed cap limits each step.
  v = 0;
  // At speed 1, 0.1 seconds allow about 0.1 units. Smoothing changes the exact figure, so 0.04 to
  // 0.16 is accepted, still far from the target of 100.
  EXPECT_NEAR(engine::SmoothDamp(0.0f, 100.0f, v, 0.1f, 0.1f, 1.0f), 0.1f, 0.06f);
}

TEST(Input, InjectedEdgesLastOneFrame) {
  using engine::Input;
  Input::Reset();
  Input::InjectMousePosition({10, 20});
  Input::InjectMouseButton(0, true);
  Input::InjectKey(engine::KeyCode::Space, true);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing applies before the frame begins";
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Space));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(10, 20, 0));
  // A frame without new events drops the down edge but keeps the button held.
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // A click inside one frame is both down and up, and not held.
  Input::InjectMouseButton(0, false);
  // The button was still held from before, so the first release ends that press and only this
  // press and the next release form the click.
  Input::InjectMouseButton(0, true);
  Input::InjectMouseButton(0, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Touches: began, moved, ended, then gone.
  Input::InjectTouch(3, {5, 5}, engine::TouchPhase::Began);
  Input::BeginFrame();
  // GetTouch takes a position in the list, not the injected id 3, so the count is asserted before
  // index 0 is read.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  Input::InjectTouch(3, {9, 5}, engine::TouchPhase::Moved);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(9, 5));
  Input::InjectTouch(3, {9, 5}, engine::TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);

  // A tap that begins and lifts between two frames is seen beginning, then ending the frame after.
  Input::InjectTouch(4, {1, 2}, engine::TouchPhase::Began);
  Input::InjectTouch(4, {1, 2}, engine::TouchPhase::Ended);
  // Both events are waiting, but a touch shows one phase per frame, so Ended is kept for the next
  // one. A mouse button, in contrast, reports both edges at once.
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::Reset();
}

}  // namespace
