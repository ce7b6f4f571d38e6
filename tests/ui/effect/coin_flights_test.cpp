// Coins and diamonds on the screen: bursts to the header's counters, single coins from the world to
// the gold counter and out of it to a pad. Every piece comes from its pool and goes back to it.
#include <gtest/gtest.h>

#include <vector>

#include "EffectsFixture.h"
#include "gameplay/feedback/IGoldEffectInter.h"
#include "support/log_capture.h"
#include "ui/effect/CoinComponent.h"
#include "ui/effect/CoinEffectComponent.h"

namespace {

using CoinFlights = EffectsFixture;

TEST(EffectForms, TheBootOpensBothFormsAndTheyServeTheGoldFeedback) {
  LogCapture logs;
  HeadlessGame game("Scenes/Town");
  game.Start();
  game.Frames(12);
  EXPECT_FALSE(logs.Contains("no form class is named UIEffect"));
  EXPECT_FALSE(logs.Contains("no form class is named UIGoldEffect"));
  auto* effect = UI::Instance()->GetForm<UIEffect>(true);
  auto* goldEffect = UI::Instance()->GetForm<UIGoldEffect>(true);
  ASSERT_NE(effect, nullptr);
  ASSERT_NE(goldEffect, nullptr);
  EXPECT_TRUE(effect->node()->activeInHierarchy());
  EXPECT_TRUE(goldEffect->node()->activeInHierarchy());
  EXPECT_EQ(K537_Game::IGoldEffectInter::Current(), static_cast<K537_Game::IGoldEffectInter*>(goldEffect));
  for (PoolType kind : {PoolType::TextAnimation, PoolType::GoldEffectCoin, PoolType::DiamondEffectCoin,
                        PoolType::GoldCoin})
    EXPECT_NE(NodePoolManager::Instance()->GetPool(kind), nullptr) << engine::EnumName(kind);
  for (const auto& [level, line] : logs.lines()) EXPECT_NE(level, engine::log::Level::Error) << line;
}

TEST_F(CoinFlights, ABurstFliesToItsHeaderCounterAndBringsEveryCoinHome) {
  struct Case {
    const char* name;
    PoolType burstKind, coinKind;
    engine::Node* counter;
    bool diamond;
  };
  const Case cases[] = {
      {"gold", PoolType::GoldEffectCoin, PoolType::GoldCoin, header->EffectGoldEndPos(), false},
      {"diamond", PoolType::DiamondEffectCoin, PoolType::Diamond, header->EffectDiamondEndPos(), true},
  };
  const glm::vec3 start = goldEffect->node()->position();  // the middle of the screen
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.counter, nullptr);
    std::size_t burstClones = 0, coinClones = 0;
    // The second round must find everything it needs waiting in the pools.
    for (int round = 0; round < 2; ++round) {
      CoinEffectComponent* burst =
          c.diamond ? effect->ShowDiamondEffect(start, c.counter) : effect->ShowGoldEffect(start, c.counter);
      ASSERT_NE(burst, nullptr);
      ASSERT_GT(burst->num, 0);
      EXPECT_EQ(burst->node()->parent(), effect->node());
      EXPECT_EQ(static_cast<int>(burst->FlyingCount()), burst->num);
      EXPECT_EQ(static_cast<int>(Lent(c.coinKind)), burst->num);
      for (std::size_t i = 0; i < Pool(c.coinKind)->GetCount(); ++i) {
        auto* coin = Pool(c.coinKind)->GetAt(i)->GetComponent<CoinComponent>();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->node()->parent(), burst->node());
        EXPECT_EQ(coin->_endPos, c.counter->position());
        EXPECT_FLOAT_EQ(coin->t1 + coin->t2, burst->time);
      }
      if (round == 0) {
        burstClones = Clones(c.burstKind);
        coinClones = Clones(c.coinKind);
      }
      // 0.5 s of flight: still in the air a little before, all home a little after.
      Frames(27);
      EXPECT_EQ(Lent(c.burstKind), 1u);
      EXPECT_EQ(static_cast<int>(Lent(c.coinKind)), burst->num);
      Frames(6);
      EXPECT_EQ(Lent(c.burstKind), 0u);
      EXPECT_EQ(Lent(c.coinKind), 0u);
      EXPECT_EQ(burst->FlyingCount(), 0u);
      EXPECT_EQ(Clones(c.burstKind), burstClones);
      EXPECT_EQ(Clones(c.coinKind), coinClones);
    }
  }
}

TEST_F(CoinFlights, BurstsStartedTogetherEachEndOnceWhenTheirOwnCoinsHaveArrived) {
  struct Case {
    int num;
    float time;
  };
  const Case cases[] = {{0, 0.5f}, {3, 0.5f}, {5, 1.0f}};
  std::vector<int> ended(std::size(cases), 0);
  std::vector<CoinEffectComponent*> bursts;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto* burst = NodePoolManager::Instance()->GetNode<CoinEffectComponent>(PoolType::GoldEffectCoin, effect->node());
    ASSERT_NE(burst, nullptr);
    burst->num = cases[i].num;
    burst->time = cases[i].time;
    burst->targetPos = engine::Weak<engine::Node>(header->EffectGoldEndPos());
    burst->StartEffect([&ended, i](CoinEffectComponent*) { ++ended[i]; });
    bursts.push_back(burst);
  }
  // The empty burst is over before anything flies; the others own exactly their own coins.
  EXPECT_EQ(ended, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(Lent(PoolType::GoldCoin), 8u);
  EXPECT_EQ(bursts[1]->FlyingCount(), 3u);
  EXPECT_EQ(bursts[2]->FlyingCount(), 5u);
  Frames(33);
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Lent(PoolType::GoldCoin), 5u);
  Frames(30);
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
  Frames(60);
  EXPECT_EQ(ended, (std::vector<int>{1, 1, 1}));
}

TEST_F(CoinFlights, ACoinFromAScreenPointLandsOnTheGoldCounterIn0_7s) {
  engine::Node* gold = header->EffectGoldEndPos();
  ASSERT_NE(gold, nullptr);
  const std::size_t clones = Clones(PoolType::GoldCoin);
  for (int round = 0; round < 2; ++round) {
    goldEffect->ShowGoldEffect(glm::vec3(120, 300, 0));
    ASSERT_EQ(Lent(PoolType::GoldCoin), 1u);
    engine::Node* coin = Pool(PoolType::GoldCoin)->GetAt(0);
    EXPECT_EQ(coin->parent(), goldEffect->node());
    // It starts under that screen point.
    const glm::vec3 screen = UI::Instance()->UICamera->WorldToScreenPoint(coin->position());
    EXPECT_NEAR(screen.x, 120, 0.5);
    EXPECT_NEAR(screen.y, 300, 0.5);
    Frames(40);
    EXPECT_EQ(Lent(PoolType::GoldCoin), 1u);
    Frames(4);
    EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
    // Taken back where it stood: on the counter.
    EXPECT_LT(glm::distance(coin->position(), gold->position()), 1e-3f);
  }
  EXPECT_EQ(Clones(PoolType::GoldCoin), clones == 0 ? 1u : clones);
}

TEST_F(CoinFlights, AnOutwardCoinFollowsItsPadAcrossTheScreenAndLandsOnIt) {
  engine::Node* gold = header->EffectGoldEndPos();
  ASSERT_NE(gold, nullptr);
  // A pad a little ahead of the hero, sliding sideways while the coin is on its way.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  engine::Node* pad = game.scene().CreateNode("MovingPad");
  pad->SetPosition(camera->node()->position() + camera->node()->forward() * 20.0f);
  const glm::vec2 firstAim = FormPointOf(pad->position());

  goldEffect->ShowOutGoldEffect(pad);
  ASSERT_EQ(Lent(PoolType::GoldCoin), 1u);
  engine::Node* coin = Pool(PoolType::GoldCoin)->GetAt(0);
  EXPECT_LT(glm::distance(coin->position(), gold->position()), 1e-3f);
  int frames = 0;
  while (Lent(PoolType::GoldCoin) > 0 && frames < 180) {
    pad->SetPosition(pad->position() + glm::vec3(0.05f, 0, 0));
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(Lent(PoolType::GoldCoin), 0u) << "the coin never arrived";
  // About 0.7 s; a pad moving away from the coin makes it a little longer.
  EXPECT_GE(frames, 40);
  EXPECT_LE(frames, 75);
  const glm::vec2 lastAim = FormPointOf(pad->position());
  EXPECT_GT(glm::distance(firstAim, lastAim), 20.0f) << "the pad did not move on the screen";
  // Taken back where it stood, on the pad as the screen shows it now.
  const glm::vec3 landed = goldEffect->node()->InverseTransformPoint(coin->position());
  EXPECT_LT(glm::distance(glm::vec2(landed), lastAim), CoinComponent::kArriveDistance + 1e-3f);
}

}  // namespace
