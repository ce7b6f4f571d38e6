// Effects that run on their own: a money node that goes back to its pool five seconds after it
// appears (or earlier, without leaving its timer behind), and the camera's gold shower on its event.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "core/events/EventManager.h"
#include "core/timer/TimerManager.h"
#include "platform/effects.h"
#include "ui/effect/CameraGold.h"
#include "ui/effect/MoneyComponent.h"

namespace {

using SelfRunningEffects = EffectsFixture;

TEST_F(SelfRunningEffects, AMoneyNodeGoesBackToItsPoolAfterFiveSecondsEachTimeItAppears) {
  auto templ = engine::Node::CreateDetached("Money");
  templ->AddComponent<MoneyComponent>();
  NodePoolManager::Instance()->AddNodePool(PoolType::ComplexEffect, templ.get());
  const std::size_t timers = TimerManager::Instance().Count();
  for (int round = 0; round < 2; ++round) {
    engine::Node* money = NodePoolManager::Instance()->GetNode(PoolType::ComplexEffect, nullptr);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(TimerManager::Instance().Count(), timers + 1);
    Frames(295);
    EXPECT_EQ(Lent(PoolType::ComplexEffect), 1u);
    Frames(10);
    EXPECT_EQ(Lent(PoolType::ComplexEffect), 0u);
    EXPECT_EQ(TimerManager::Instance().Count(), timers);
  }
  EXPECT_EQ(Clones(PoolType::ComplexEffect), 1u);
  // Taken back early, it takes its timer with it: nothing fires into a waiting node later.
  engine::Node* money = NodePoolManager::Instance()->GetNode(PoolType::ComplexEffect, nullptr);
  Frames(60);
  NodePoolManager::Instance()->RecycleNode(money);
  EXPECT_EQ(TimerManager::Instance().Count(), timers);
  EXPECT_EQ(money->GetComponent<MoneyComponent>()->time, nullptr);
}

TEST_F(SelfRunningEffects, TheCameraGoldShowerPlaysWhenAskedFor) {
  engine::Node* n = game.scene().CreateNode("CameraGold");
  n->SetActive(false);
  auto* particles = n->CreateChild("Shower")->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  n->AddComponent<CameraGold>();
  n->SetActive(true);
  Frames(1);
  EXPECT_TRUE(particles->isStopped());
  EventManager::Instance().EmitEvent(EventEnum::ShowGoldEffect);
  EXPECT_FALSE(particles->isStopped());
}

}  // namespace
