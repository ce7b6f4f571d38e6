// What goes wrong with effects is said in a log line, and play goes on: a header without counters,
// a form without its coin template, a burst that is not on a canvas, a missing end node.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "support/log_capture.h"
#include "ui/effect/CoinEffectComponent.h"

namespace {

using EffectFailures = EffectsFixture;
using engine::log::Level;

// Three coins go out with no counter to fly to, and the exact count at the end checks that the
// warning is given once, not once per coin.
TEST_F(EffectFailures, WithoutAHeaderCoinsFlyToTheScreensCentreAndOneWarningSaysSo) {
  LogCapture logs;
  UI::Instance()->SetEffectInterface(nullptr);
  for (int i = 0; i < 3; ++i) goldEffect->ShowGoldEffect(glm::vec3(100, 100, 0));
  EXPECT_EQ(Lent(PoolType::GoldCoin), 3u);
  // The node is fetched while it is still lent. After its flight it is back in the pool but keeps
  // its last position, which shows where it landed.
  engine::Node* coin = Pool(PoolType::GoldCoin)->GetAt(0);
  Frames(44);
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
  EXPECT_LT(glm::distance(coin->position(), goldEffect->node()->position()), 1e-3f);
  // Bursts too, each saying where their coins went instead.
  ASSERT_NE(effect->ShowGoldEffect(goldEffect->node()->position(), nullptr), nullptr);
  Frames(33);
  EXPECT_EQ(Lent(PoolType::GoldEffectCoin), 0u);
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
  // Lines are counted by hand because Contains would also pass if the warning came three times.
  int headerWarnings = 0;
  for (const auto& [level, line] : logs.lines())
    if (level == Level::Warning && line.find("no gold counter in the header") != std::string::npos) ++headerWarnings;
  EXPECT_EQ(headerWarnings, 1);
  EXPECT_TRUE(logs.Contains(Level::Warning, "no end node for the GoldEffectCoin burst"));
}

TEST_F(EffectFailures, AnOutwardCoinWithoutAnEndNodeIsNotSent) {
  LogCapture logs;
  goldEffect->ShowOutGoldEffect(nullptr);
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
  EXPECT_TRUE(logs.Contains(Level::Warning, "ShowOutGoldEffect: no end node"));
}

// The target is destroyed in mid-flight, so the coin must notice the loss and return within two
// frames. The ASSERT first proves a coin was out, or the final zero would mean nothing.
TEST_F(EffectFailures, AnOutwardCoinWhosePadLeavesTheSceneComesHome) {
  engine::Node* pad = game.scene().CreateNode("Pad");
  pad->SetPosition(header->node()->position());
  goldEffect->ShowOutGoldEffect(pad);
  ASSERT_EQ(Lent(PoolType::GoldCoin), 1u);
  game.scene().Destroy(pad);
  Frames(2);
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
}

TEST_F(EffectFailures, AFormWhoseCoinTemplateIsMissingSaysSoAndFliesNothing) {
  LogCapture logs;
  engine::Node* n = game.scene().CreateNode("BrokenGoldEffect", goldEffect->node()->parent());
  // The node stays inactive while the component is added, so the form wakes with its bad path
  // already set.
  n->SetActive(false);
  n->AddComponent<engine::RectTransform>();
  auto* broken = n->AddComponent<UIGoldEffect>();
  broken->Coin.path = "Prefabs/Effects/NoSuchCoin";
  n->SetActive(true);
  EXPECT_TRUE(logs.Contains(Level::Error, "no coin template at \"Prefabs/Effects/NoSuchCoin\""));
  ASSERT_NE(broken->rectTransform, nullptr);
  // Clearing drops the error from creation, so the count below covers just the six calls that
  // follow.
  logs.Clear();
  for (int i = 0; i < 3; ++i) {
    broken->ShowGoldEffect(glm::vec3(100, 100, 0));
    broken->ShowOutGoldEffect(header->node());
  }
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
  EXPECT_EQ(logs.Count(Level::Error), 0) << "said once, when the form was made";
  Frames(2);
  // Gone with its node, it no longer answers for the gold feedback.
  K537_Game::IGoldEffectInter* feedback = broken;
  // The interface pointer is taken before the node dies; afterwards it is compared, not
  // dereferenced.
  game.scene().Destroy(n);
  Frames(1);
  EXPECT_NE(K537_Game::IGoldEffectInter::Current(), feedback);
}

TEST_F(EffectFailures, ABurstThatIsNotOnACanvasStillEndsSoItsPoolGetsItBack) {
  LogCapture logs;
  engine::Node* n = game.scene().CreateNode("LooseBurst");
  n->SetActive(false);
  auto* burst = n->AddComponent<CoinEffectComponent>();
  burst->Coin.path = "Prefabs/Effects/GoldCoin";
  burst->childPoolType = PoolType::GoldCoin;
  n->SetActive(true);
  int ended = 0;
  // No frame runs between this call and the checks, so the callback must come from inside
  // StartEffect, exactly once, even though the burst cannot fly.
  burst->StartEffect([&ended](CoinEffectComponent*) { ++ended; });
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Lent(PoolType::GoldCoin), 0u);
  EXPECT_TRUE(logs.Contains(Level::Error, "not a UI node"));
}

}  // namespace
