// The particle system's life: a burst, its particles living out their time, and the stopped state
// that pooled effects wait for.
#include <gtest/gtest.h>

#include "platform/effects.h"
#include "platform/loop.h"

using namespace engine;

namespace {

// Time is shared by the whole process, so it is reset before and after each test. Without that,
// the zero time scale one test sets would freeze the next.
class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : loop(scene) { Time::ResetForTests(); }
  ~EffectsTest() override { Time::ResetForTests(); }
  // Must stay declared before loop, which is constructed from it: members are built in this order
  // and destroyed in reverse.
  Scene scene;
  FrameLoop loop;
};

}  // namespace

TEST_F(EffectsTest, BurstPlaysThenStopsOnceItsParticlesAreGone) {
  Node* n = scene.CreateNode("UnlockEffect");
  n->SetPosition({5, 0, 0});
  auto* ps = n->AddComponent<ParticleSystem>();  // plays on awake
  ps->burstCount = 30;
  ps->startLifetime = 0.5f;
  ps->lifetimeRandomness = 0;
  ps->gravity = 1;
  // The settings are written after AddComponent, and the count of 30 shows the burst reads them no
  // earlier than this step.
  loop.Step(0.1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_NEAR(ps->particles()[0].position.x, 5.0f, 1.0f) << "born at the node in world space";
  for (int i = 0; i < 9; ++i) loop.Step(0.1);  // the one-second cycle ends
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped()) << "the 0.5 s particles died long ago";
  EXPECT_EQ(ps->particleCount(), 0);

  // Stopping keeps the living particles until they die; Stop(true) clears at once.
  ps->Play();
  loop.Step(0.1);
  ps->Stop();
  // The new particles live 0.5 s. After 0.3 s more they are at most 0.4 s old and still count; a
  // further 0.2 s takes them past their end, and only then is the system stopped.
  EXPECT_FALSE(ps->isStopped());
  loop.Step(0.3);
  EXPECT_FALSE(ps->isStopped());
  loop.Step(0.2);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  loop.Step(0.1);
  ps->Stop(true);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(EffectsTest, ParticlesFallFadeAndRespectTheCap) {
  Node* n = scene.CreateNode("Sparks");
  auto* ps = n->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  // Clears whatever AddComponent may have started, so the particles counted below come from Emit
  // alone.
  ps->Stop(true);
  ps->startSpeed = 0;
  ps->speedRandomness = 0;
  ps->startLifetime = 1;
  ps->lifetimeRandomness = 0;
  ps->maxParticles = 5;
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 5);
  // Two quarter-second steps bring a one-second particle to half its life, hence the alpha of 0.5.
  loop.Step(0.25);
  loop.Step(0.25);
  const Particle& p = ps->particles()[0];
  EXPECT_LT(p.position.y, -0.5f) << "gravity pulls";
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f) << "fades to its end colour over its life";
  Time::SetTimeScale(0);
  // A copy, because p is a reference and would follow any movement in the next step.
  glm::vec3 frozen = p.position;
  loop.Step(0.25);
  EXPECT_EQ(ps->particles()[0].position, frozen) << "a paused game freezes its effects";
}

TEST_F(EffectsTest, LineRendererPointsAndSpace) {
  Node* n = scene.CreateNode("GuideLine");
  n->SetPosition({0, 1, 0});
  auto* line = n->AddComponent<LineRenderer>();
  EXPECT_EQ(line->material, "Sprites/Default");
  line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 2}});
  EXPECT_EQ(line->positionCount(), 3);
  line->SetPositionCount(2);
  EXPECT_EQ(line->positions(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}}));
  line->SetPosition(5, {9, 9, 9});  // out of range: ignored
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->WorldPositions()[1], glm::vec3(1, 0, 0));
  // Points now count from the node: (1, 0, 0) plus its position (0, 1, 0) gives (1, 1, 0).
  line->useWorldSpace = false;
  EXPECT_EQ(line->WorldPositions()[1], glm::vec3(1, 1, 0));
  EXPECT_NE(std::find(LineRenderer::All().begin(), LineRenderer::All().end(), line), LineRenderer::All().end());
  // All() lists enabled renderers only, so disabling removes the line without destroying it.
  line->SetEnabled(false);
  EXPECT_EQ(std::find(LineRenderer::All().begin(), LineRenderer::All().end(), line), LineRenderer::All().end());
}

TEST_F(EffectsTest, ProjectorCoversItsSizeAndSkipsIgnoredLayers) {
  Node* n = scene.CreateNode("Shadow");
  n->SetPosition({0, 20, 0});
  n->SetEulerAngles({90, 0, 0});  // looking down
  auto* projector = n->AddComponent<Projector>();
  projector->orthographicSize = 10;
  projector->farClipPlane = 50;
  // Bit n stands for layer n, so this mask skips layer 5 alone.
  projector->ignoreLayers = 1 << 5;
  glm::vec4 edge = projector->ViewProjectionMatrix() * glm::vec4(0, 0, 10, 1);
  glm::vec4 centre = projector->ViewProjectionMatrix() * glm::vec4(0, 0, 0, 1);
  // Looking down turns world z into the picture's vertical axis. Its sign depends on the roll, so
  // only the distance is checked.
  EXPECT_NEAR(std::abs(edge.y / edge.w), 1.0f, 1e-4f) << "the picture ends orthographicSize from its centre";
  EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
  EXPECT_TRUE(projector->DrawsOn(0));
  EXPECT_FALSE(projector->DrawsOn(5));
}
