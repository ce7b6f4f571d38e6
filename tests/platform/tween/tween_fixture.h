#pragma once
// A scene and a frame loop with the tween service installed; time moves only by Frames().
#include <gtest/gtest.h>

#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/tween.h"

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : loop(scene) {
    engine::Time::ResetForTests();
    engine::Tweens::ResetForTests();
    engine::Tweens::Install(loop);
  }
  ~TweenTest() override {
    engine::Tweens::ResetForTests();
    engine::Time::ResetForTests();
  }
  void Frames(int count, double dt = 0.1) {
    for (int i = 0; i < count; ++i) loop.Step(dt);
  }
  engine::Node* NewNode(const char* name = "N") { return scene.CreateNode(name); }

  engine::Scene scene;
  engine::FrameLoop loop;
};

// A component with a colour, like an image or a label of the UI.
class Tinted : public engine::Component {
  TIDY_COMPONENT("test.Tinted")
 public:
  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }

 private:
  glm::vec4 color_{1, 1, 1, 1};
};

// A component with its own opacity, like a canvas group.
class Group : public engine::Component {
  TIDY_COMPONENT("test.Group")
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1;
};
