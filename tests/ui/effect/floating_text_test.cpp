// The floating "+gold" over the trash can: where it stands, what it reads, how it pops up, rises,
// fades and goes back to its pool; and a text that follows a moving position.
#include <gtest/gtest.h>

#include "EffectsFixture.h"
#include "core/math/BigNumber.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "ui/effect/TextComponent.h"
#include "ui/form/WorldCanvas.h"

namespace {

using K537_Game::TrashCanComponent;

class FloatingText : public EffectsFixture {
 protected:
  TrashCanComponent* Can() const {
    for (TrashCanComponent* can : game.scene().FindComponents<TrashCanComponent>())
      if (can->Data() && can->WorldID() == 1) return can;
    return nullptr;
  }
  TextComponent* LentText(std::size_t i = 0) const {
    return Pool(PoolType::TextAnimation)->GetAt(i)->GetComponent<TextComponent>();
  }
};

TEST_F(FloatingText, TheCanShowsPlusItsGoldPerPieceAboveItAndSendsACoinToTheCounter) {
  TrashCanComponent* can = Can();
  ASSERT_NE(can, nullptr);
  K537_Game::TrashCanHouse& house = *can->Data();
  ASSERT_EQ(house.Level(), 1);
  ASSERT_EQ(house.GetConvertGold(), 1.0);
  can->ShowText(true);
  ASSERT_EQ(Lent(PoolType::TextAnimation), 1u);
  TextComponent* text = LentText();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->lb, nullptr);
  EXPECT_EQ(text->lb->text(), "+1");
  EXPECT_EQ(text->node()->parent(), game.scene().FindComponent<WorldCanvas>()->node());
  // A unit above the can, at most half a unit off to each side.
  const glm::vec3 offset = text->node()->position() - can->node()->position();
  EXPECT_NEAR(offset.y, 1.0f, 1e-4f);
  EXPECT_LE(std::abs(offset.x), 0.71f);
  EXPECT_LE(std::abs(offset.z), 0.71f);
  // Square to the view.
  EXPECT_GT(glm::dot(text->node()->forward(), engine::Camera::main()->node()->forward()), 0.999f);
  // One coin for the unloading hero, on its way to the counter.
  EXPECT_EQ(Lent(PoolType::GoldCoin), 1u);

  // An upgraded can (a new one takes its place) pays ten a piece; none of a worker's pieces sends a coin.
  ASSERT_TRUE(house.LevelUp(true));
  Frames(1);
  can = Can();
  ASSERT_NE(can, nullptr);
  const std::size_t texts = Lent(PoolType::TextAnimation);
  can->ShowText(false);
  ASSERT_EQ(Lent(PoolType::TextAnimation), texts + 1);
  EXPECT_EQ(LentText(texts)->lb->text(), "+" + MathSelf::BigNumber(house.GetConvertGold()).ToString());
  EXPECT_EQ(LentText(texts)->lb->text(), "+10");
  EXPECT_EQ(Lent(PoolType::GoldCoin), 1u);
}

TEST_F(FloatingText, PopsUpRisesFadesAndGoesBackToItsPoolForReuse) {
  auto* effects = K537_Game::IGoldEffectInter::Current();
  ASSERT_NE(effects, nullptr);
  std::size_t clones = 0;
  for (int round = 0; round < 2; ++round) {
    effects->ShowText("+7", glm::vec3(0.0f), glm::vec3(1, 2, 3));
    ASSERT_EQ(Lent(PoolType::TextAnimation), 1u);
    if (round == 0) clones = Clones(PoolType::TextAnimation);
    TextComponent* text = LentText();
    EXPECT_EQ(text->lb->text(), "+7");
    EXPECT_EQ(text->node()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(text->MoveNode->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(text->lb->color().a, text->color.a);
    // Full size after 0.2 s (the frame that passes 1 pops a little beyond), before it rises or fades.
    Frames(14);
    EXPECT_FLOAT_EQ(text->MoveNode->localScale().x, 1.0f);
    // Half a unit up in about 0.17 s, then a fade of about a second from full alpha.
    Frames(11);
    EXPECT_NEAR(text->MoveNode->localPosition().y, 0.5f, 1e-4f);
    EXPECT_LT(text->lb->color().a, 1.0f);
    EXPECT_GT(text->lb->color().a, 0.0f);
    Frames(45);
    EXPECT_EQ(Lent(PoolType::TextAnimation), 1u);
    Frames(16);
    EXPECT_EQ(Lent(PoolType::TextAnimation), 0u);
    EXPECT_FALSE(text->isStart);
  }
  EXPECT_EQ(Clones(PoolType::TextAnimation), clones);
}

TEST_F(FloatingText, FollowsAMovingPositionWhileItRisesAndFades) {
  auto* text = NodePoolManager::Instance()->GetNode<TextComponent>(PoolType::TextAnimation, nullptr);
  ASSERT_NE(text, nullptr);
  glm::vec3 walker(2, 1, 2);
  text->ShowMove([&walker] { return walker; });
  int frames = 0;
  while (Lent(PoolType::TextAnimation) > 0 && frames < 120) {
    EXPECT_EQ(text->node()->position(), walker) << "frame " << frames;
    walker += glm::vec3(0.1f, 0, 0);
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(Lent(PoolType::TextAnimation), 0u);
  EXPECT_GT(frames, 60);  // it followed through the rise and the fade
  EXPECT_FALSE(text->GetFollowPos) << "a text back in its pool follows nothing";
}

TEST_F(FloatingText, ACanLeavingThePlayTakesEveryTextBack) {
  auto* effects = K537_Game::IGoldEffectInter::Current();
  for (int i = 0; i < 3; ++i) effects->ShowText("+1", glm::vec3(0.0f), glm::vec3(float(i), 1, 0));
  ASSERT_EQ(Lent(PoolType::TextAnimation), 3u);
  effects->RecycleAllText();
  EXPECT_EQ(Lent(PoolType::TextAnimation), 0u);
}

}  // namespace
