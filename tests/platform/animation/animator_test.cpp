// The animator's parameter, and motions a player can tell apart.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation.h"
#include "platform/loop.h"

using namespace engine;

namespace {

struct Motion {
  float heightRange = 0;  // how far the model bobs
  float maxRoll = 0;      // degrees of sway
  float maxLimbSwing = 0;
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : loop(scene) {
    Time::ResetForTests();
    Node* hero = scene.CreateNode("Hero");
    model = hero->CreateChild("Model");
    // The rest height that DisablingReturnsTheModelToRest expects to get back.
    model->SetLocalPosition({0, 0.5f, 0});
    arm = model->CreateChild("LeftArm");
    animator = hero->AddComponent<Animator>();
  }

  // Two seconds of play, recording what the model did.
  Motion Watch() {
    // Start beyond any height the model reaches, so the first frame sets both.
    float low = 1e9f, high = -1e9f;
    Motion m;
    for (int i = 0; i < 120; ++i) {
      loop.Step(1.0 / 60);
      low = std::min(low, model->localPosition().y);
      high = std::max(high, model->localPosition().y);
      // Angles may be reported from 0 to 360, where a sway of -3 degrees reads 357. Taking the
      // smaller of roll and 360 - roll gives 3 for either direction.
      float roll = model->localEulerAngles().z;
      m.maxRoll = std::max(m.maxRoll, std::min(roll, 360 - roll));
      float swing = arm->localEulerAngles().x;
      m.maxLimbSwing = std::max(m.maxLimbSwing, std::min(swing, 360 - swing));
    }
    m.heightRange = high - low;
    return m;
  }

  Scene scene;
  // Declared after scene, because it is constructed from it.
  FrameLoop loop;
  Node* model;
  Node* arm;
  Animator* animator;
};

}  // namespace

TEST_F(AnimatorTest, StateParameterReadsBackAndUnknownNamesReadZero) {
  EXPECT_EQ(animator->GetInteger("State"), 0);
  animator->SetInteger("State", 1);
  animator->SetInteger("Other", 7);
  EXPECT_EQ(animator->GetInteger("State"), 1);
  EXPECT_EQ(animator->GetInteger("Other"), 7);
  EXPECT_EQ(animator->GetInteger("Nothing"), 0);
}

TEST_F(AnimatorTest, WalkBouncesSwaysAndSwingsWhereStandOnlyBreathes) {
  // Standing is measured first because its small bob is the yardstick: walking must more than
  // double it.
  Motion stand = Watch();
  EXPECT_GT(stand.heightRange, 0.005f) << "a standing character is alive";
  EXPECT_LT(stand.maxRoll, 0.01f);
  EXPECT_LT(stand.maxLimbSwing, 0.01f);

  animator->SetInteger("State", 1);
  animator->speed = 4;  // the hero's move speed
  Watch();              // past the blend
  Motion walk = Watch();
  EXPECT_GT(walk.heightRange, 2 * stand.heightRange);
  EXPECT_GT(walk.maxRoll, 2.0f);
  EXPECT_GT(walk.maxLimbSwing, 20.0f);

  animator->speed = 0;  // frozen playback
  // Taken wherever in the bounce the freeze happened to fall; 120 more frames must not move the
  // model from there.
  glm::vec3 before = model->localPosition();
  Watch();
  EXPECT_NEAR(glm::length(model->localPosition() - before), 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, DisablingReturnsTheModelToRest) {
  animator->SetInteger("State", 1);
  Watch();
  animator->SetEnabled(false);
  EXPECT_NEAR(glm::length(model->localPosition() - glm::vec3(0, 0.5f, 0)), 0.0f, 1e-6f);
  // A quaternion and its negative are the same rotation, so the absolute dot product with the
  // identity is what must be 1.
  EXPECT_NEAR(std::abs(glm::dot(arm->localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}
