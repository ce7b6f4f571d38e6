/*
 * Tests three presentation pieces: pooled preview cameras, the shadow projection set-up and the
 * drop in resolution on slow devices. The cameras and the projection are checked through the
 * objects they create. The resolution manager gets a made-up clock by direct ticks, so many
 * seconds of slow frames pass at once and no real waiting is involved. Screen size and singletons
 * are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "core/SingletonRegistry.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/log.h"
#include "platform/loop.h"
#include "presentation/resolution/ResolutionManager.h"
#include "presentation/shoot/ProjectionComponent.h"
#include "presentation/shoot/ShootManager.h"
#include "support/log_capture.h"

namespace {

// Other tests share the global screen size, so it is restored even after a case has shrunk it.
class PresentationTest : public ::testing::Test {
 protected:
  PresentationTest() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests();
  }
  ~PresentationTest() override {
    ResetAllSingletonsForTests();
    engine::Screen::ResetForTests();
  }
  engine::Scene scene;
  engine::FrameLoop loop{scene};
};

TEST_F(PresentationTest, PreviewCamerasAreReusedAndPlacedApart) {
  ShootManager* shoot = ShootManager::Instance();
  ASSERT_NE(shoot, nullptr);
  // Opening and closing a panel twice makes one camera.
  CameraIndependent* first = shoot->GetCameraIndependent();
  ASSERT_NE(first, nullptr);
  // Recycling puts the camera in the waiting queue, and the next request takes it from there
  // before a new one is made.
  shoot->Recycle(first);
  EXPECT_EQ(shoot->GetCameraIndependent(), first);
  EXPECT_EQ(shoot->createdCount(), 1);

  // Two panels at once: two cameras, 100 apart on every axis, each with its own square texture.
  CameraIndependent* second = shoot->GetCameraIndependent();
  ASSERT_NE(second, first);
  // The first camera stands at 500 on each axis and the second at 600, a step of 100 for each one
  // created.
  EXPECT_EQ(first->node()->position(), glm::vec3(500, 500, 500));
  EXPECT_EQ(second->node()->position(), glm::vec3(600, 600, 600));
  EXPECT_EQ(first->node()->name(), "CameraIndependent");
  ASSERT_TRUE(second->RenderTexture());
  EXPECT_NE(first->RenderTexture(), second->RenderTexture());
  EXPECT_EQ(second->RenderTexture()->width, 1080);
  EXPECT_EQ(second->RenderTexture()->antiAliasing, 4);
  EXPECT_EQ(second->RenderTexture()->depthBits, 16);
  EXPECT_TRUE(second->Camera()->orthographic);
  EXPECT_EQ(second->Camera()->clearFlags, engine::CameraClearFlags::SolidColor);

  // Returned oldest first; a camera returned twice waits once.
  LogCapture logs;
  // The queue becomes second, first; the repeated return of first is refused with a warning, so
  // two wait and second comes out first.
  shoot->Recycle(second);
  shoot->Recycle(first);
  shoot->Recycle(first);
  EXPECT_EQ(shoot->waitingCount(), 2u);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "returned twice"));
  EXPECT_EQ(shoot->GetCameraIndependent(), second);
  EXPECT_EQ(shoot->GetCameraIndependent(), first);
  EXPECT_EQ(shoot->createdCount(), 2);
}

TEST_F(PresentationTest, ProjectionSetsUpItsShadowCameraAndProjector) {
  engine::Node* n = scene.CreateNode("Shadow");
  n->AddComponent<engine::Projector>();
  auto* p = n->AddComponent<ProjectionComponent>();
  // Caster and ignored receiver share one layer bit, so the objects drawn into the shadow texture
  // do not get the shadow projected back onto them.
  p->mLayerCaster = 1 << 9;
  p->mLayerIgnoreReceiver = 1 << 9;
  // The set-up is checked after one frame, once the component has had its turn in the loop.
  loop.Step(1.0 / 60);
  ASSERT_TRUE(p->mShadowRT);
  EXPECT_EQ(p->mShadowRT->name, "ShadowRT");
  EXPECT_EQ(p->mShadowRT->width, 2048);
  EXPECT_EQ(p->mShadowRT->depthBits, 0);
  ASSERT_NE(p->mProjector, nullptr);
  EXPECT_EQ(p->mProjector->texture, p->mShadowRT);
  EXPECT_FLOAT_EQ(p->mProjector->orthographicSize, 23);
  EXPECT_EQ(p->mProjector->ignoreLayers, 1 << 9);
  ASSERT_NE(p->mShadowCam, nullptr);
  EXPECT_FLOAT_EQ(p->mShadowCam->depth, -100);
  EXPECT_EQ(p->mShadowCam->targetTexture, p->mShadowRT);
  EXPECT_EQ(p->mShadowCam->cullingMask, 1 << 9);
  EXPECT_EQ(p->mShadowCam->backgroundColor, glm::vec4(0, 0, 0, 1));
  // The shadow camera takes its far plane from the projector, so both cover the same depth.
  EXPECT_FLOAT_EQ(p->mShadowCam->farClipPlane, p->mProjector->farClipPlane);
  EXPECT_EQ(p->mShadowCam->replacementTag, "RenderType");
  // The shadow camera draws into a texture: it never becomes the main camera.
  EXPECT_NE(engine::Camera::main(), p->mShadowCam);
}

// Feeds the manager frames at a steady rate for a span of real time.
void Feed(ResolutionManager& r, double& now, double fps, double seconds) {
  const double end = now + seconds;
  while (now < end) {
    now += 1.0 / fps;
    r.Tick(now);
  }
}

// The drop needs a screen wider than 720, more than 10 s gone and a low frame rate. The slow phone
// meets all three and keeps its shape: 2340 * 720 / 1080 = 1560. Each other case fails just one
// condition.
TEST_F(PresentationTest, ResolutionDropsOnceAfterTenSlowSeconds) {
  struct Case {
    const char* name;
    int w, h;
    double fps, seconds;
    int wantW, wantH;
  } cases[] = {
      {"slow phone", 1080, 2340, 20, 10.6, 720, 1560},
      {"720 wide never changes", 720, 1280, 10, 20, 720, 1280},
      {"the first 10 s never change", 1080, 2340, 5, 9.9, 1080, 2340},
      {"fast enough", 1080, 2340, 30, 20, 1080, 2340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllSingletonsForTests();
    // The size is set before the manager is added, because the manager reads the screen as it
    // comes up.
    engine::Screen::ResetForTests(c.w, c.h);
    engine::Node* n = scene.CreateNode("Res");
    auto* r = n->AddComponent<ResolutionManager>();
    double now = 0;
    Feed(*r, now, c.fps, c.seconds);
    EXPECT_EQ(engine::Screen::width(), c.wantW);
    EXPECT_EQ(engine::Screen::height(), c.wantH);
    scene.Destroy(n);
    // Destroying is deferred, so the flush makes sure the old manager is gone before the next
    // case.
    scene.FlushDestroyed();
  }
}

TEST_F(PresentationTest, ResolutionMeasuresHalfSecondWindowsInARing) {
  // The line with the starting size is written only in verbose mode, and the capture must exist
  // before the manager does.
  engine::log::SetVerbose(true);
  LogCapture logs;
  auto* r = scene.CreateNode("Res")->AddComponent<ResolutionManager>();
  EXPECT_TRUE(logs.Contains("now ResolutionRatio width:750 height:1334"));
  double now = 0;
  Feed(*r, now, 40, 2.0);
  EXPECT_NEAR(r->FPS(), 40, 2.5);
  // Slow windows push fast ones out of the ring: the mean follows the last eight.
  Feed(*r, now, 10, 4.5);
  EXPECT_NEAR(r->MeanFps(), 10, 1.5);
  EXPECT_EQ(engine::Screen::width(), 750) << "still within the first 10 seconds";
  // Takes the clock from about 6.5 s to 10.5 s, past the 10 s mark. Then 750 becomes 720 wide, and
  // 1334 * 720 / 750 = 1280.64 is cut to 1280.
  Feed(*r, now, 10, 4.0);
  EXPECT_EQ(engine::Screen::width(), 720);
  EXPECT_EQ(engine::Screen::height(), 1280);
  EXPECT_TRUE(logs.Contains("reduce ResolutionRatio width:720 height:1280"));
  engine::log::SetVerbose(false);
}

}  // namespace
