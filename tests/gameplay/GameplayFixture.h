#pragma once
// The economy model of ModelFixture plus a headless scene to put gameplay components in: a frame
// loop with physics and tweens, stepped by the test. Time moves only through Frames().
#include <memory>
#include <string>
#include <vector>

#include "gameplay/feedback/IGoldEffectInter.h"
#include "model/ModelFixture.h"
#include "platform/headless.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/tween.h"

// The screens' side of the gold feedback, written down.
class RecordingGoldEffects : public K537_Game::IGoldEffectInter {
 public:
  struct Text {
    std::string text;
    glm::vec3 from, to;
  };
  void ShowText(const std::string& text, const glm::vec3& from, const glm::vec3& to) override {
    texts.push_back({text, from, to});
  }
  void RecycleAllText() override { ++recycledAll; }
  void ShowGoldEffect(const glm::vec3&) override { ++coinsIn; }
  void ShowOutGoldEffect(engine::Node*) override { ++coinsOut; }

  std::vector<Text> texts;
  int recycledAll = 0;
  int coinsIn = 0;
  int coinsOut = 0;
};

class GameplayFixture : public ModelFixture {
 protected:
  GameplayFixture() {
    // The prefabs are drawn with mesh renderers; a program that never draws would otherwise leave
    // their registration out of the link, and every template would complain about the type.
    (void)engine::MeshRenderer::All();
    engine::Time::ResetForTests();
    engine::Random::Seed(7);
    loop = std::make_unique<engine::FrameLoop>(scene, &backend);
    physics = engine::PhysicsWorld::Install(*loop);
    engine::Tweens::Install(*loop);
    K537_Game::IGoldEffectInter::Register(&effects);
  }
  ~GameplayFixture() override {
    K537_Game::IGoldEffectInter::Register(nullptr);
    engine::Tweens::ResetForTests();
    // Components still see a living loop and physics world while the scene unwinds.
    for (std::size_t i = scene.rootCount(); i-- > 0;) scene.Destroy(scene.root(i));
    scene.FlushDestroyed();
    physics.reset();
    loop.reset();
    engine::Time::ResetForTests();
  }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) loop->Step(dt);
  }

  engine::Scene scene;
  engine::HeadlessBackend backend{1.0 / 60.0};
  std::unique_ptr<engine::FrameLoop> loop;
  std::unique_ptr<engine::PhysicsWorld> physics;
  RecordingGoldEffects effects;
};
