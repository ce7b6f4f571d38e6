// The effects as the player sees them: the town drawn offscreen while the hero's pay flies about, a
// floating "+gold" over the can, a burst heading for the gold counter and a coin leaving it for a pad.
// TIDY_RENDER_SHOTS=<folder> keeps the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/events/EventManager.h"
#include "core/pool/NodePoolManager.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "platform/camera.h"
#include "platform/desktop.h"
#include "support/headless_game.h"
#include "ui/effect/TextComponent.h"
#include "ui/effect/UIEffect.h"
#include "ui/effect/UIGoldEffect.h"
#include "ui/form/UI.h"
#include "ui/hud/UIPlayer.h"
#include "model/world/WorldManager.h"

namespace {

struct Rgb {
  int r, g, b;
};

class EffectsRender : public ::testing::Test {
 protected:
  static constexpr int kWidth = 450, kHeight = 800;

  void SetUp() override { Boot(); }
  void Boot() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Screen::ResetForTests(kWidth, kHeight);
    game.Start();
    game.Frames(132);  // the boot, then the camera settles behind the hero
  }
  void AttachRenderer() {
    engine::DesktopOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    o.msaaSamples = 0;
    std::string error;
    backend = engine::CreateDesktopBackend(game.scene(), o, &error);
    if (!backend) GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << error << ")";
    backend->SetWindowSize(kWidth, kHeight);
    game.app().loop().SetBackend(backend.get());
  }
  K537_Game::HumanComponent* Hero() const { return game.scene().FindComponent<K537_Game::HumanComponent>(); }
  // Points the stick from the hero towards `target` and plays a frame.
  void SteerTowards(const glm::vec3& target) {
    glm::vec3 d = target - Hero()->node()->position();
    glm::vec2 stick(d.x, d.z);
    if (glm::length(stick) > 1e-4f) stick = glm::normalize(stick);
    EventManager::Instance().EmitEvent(EventEnum::Character_Move, stick);
    game.Frame();
  }

  void TearDown() override {
    if (backend) game.app().loop().SetBackend(nullptr);
    backend.reset();
    engine::Screen::ResetForTests();
  }

  void Draw() {
    backend->PumpEvents();
    game.Frame();
    ASSERT_TRUE(backend->ReadPixels(pixels, width, height));
    if (const char* dir = std::getenv("TIDY_RENDER_SHOTS"))
      backend->SaveScreenshot(std::string(dir) + "/" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
  }
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Gold-coloured pixels (the coin's face, the text's fill) in a square around a screen point.
  int GoldAround(glm::vec3 screen, int half) const {
    int n = 0;
    for (int y = int(screen.y) - half; y <= int(screen.y) + half; ++y)
      for (int x = int(screen.x) - half; x <= int(screen.x) + half; ++x) {
        const Rgb c = At(x, y);
        n += c.r > 200 && c.g > 140 && c.g < 235 && c.b < 110;
      }
    return n;
  }
  // A screen point in window pixels (the render may run at another resolution than the window).
  glm::vec3 ToWindow(glm::vec3 screen) const {
    return {screen.x * width / engine::Screen::width(), screen.y * height / engine::Screen::height(), 0};
  }

  HeadlessGame game{"Scenes/Town", 3};
  std::unique_ptr<engine::DesktopBackend> backend;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

TEST_F(EffectsRender, CoinsAndTheFloatingTextShowWhereTheyFly) {
  AttachRenderer();
  auto* goldEffect = UI::Instance()->GetForm<UIGoldEffect>(true);
  auto* effect = UI::Instance()->GetForm<UIEffect>(true);
  auto* header = UI::Instance()->GetForm<UIPlayer>(true);
  ASSERT_TRUE(goldEffect && effect && header);
  K537_Game::TrashCanComponent* can = nullptr;
  for (auto* c : game.scene().FindComponents<K537_Game::TrashCanComponent>())
    if (c->Data() && c->WorldID() == 1) can = c;
  ASSERT_NE(can, nullptr);
  auto* pad = game.scene().FindComponent<K537_Game::UnlockComponent>();
  ASSERT_NE(pad, nullptr);
  ASSERT_NE(pad->jinbi, nullptr);

  // The hero unloads three pieces, one every 0.1 s, while a pad is being paid and a reward arrives.
  for (int i = 0; i < 3; ++i) {
    can->ShowText(true);
    goldEffect->ShowOutGoldEffect(pad->jinbi);
    game.Frames(6);
  }
  effect->ShowGoldEffect(goldEffect->node()->position(), header->EffectGoldEndPos());
  game.Frames(8);
  Draw();

  const engine::Camera* ui = UI::Instance()->UICamera;
  PoolComponent* coins = NodePoolManager::Instance()->GetPool(PoolType::GoldCoin);
  ASSERT_GT(coins->GetCount(), 3u);
  int seen = 0;
  for (std::size_t i = 0; i < coins->GetCount(); ++i)
    seen += GoldAround(ToWindow(ui->WorldToScreenPoint(coins->GetAt(i)->position())), 6) > 20;
  // Most of them: a coin may be behind another's edge or just leaving the screen for a pad at its side.
  EXPECT_GE(4 * seen, 3 * static_cast<int>(coins->GetCount())) << "coins drawn where they are";

  PoolComponent* texts = NodePoolManager::Instance()->GetPool(PoolType::TextAnimation);
  ASSERT_GT(texts->GetCount(), 0u);
  auto* text = texts->GetAt(texts->GetCount() - 1)->GetComponent<TextComponent>();
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(text->lb->node()->position());
  EXPECT_GT(GoldAround(ToWindow(at), 20), 15) << "the newest \"+gold\" is drawn over the can";
}

}  // namespace

namespace {

TEST_F(EffectsRender, TheHeroUnloadingAtTheCanRaisesGoldTextsAndSendsCoinsToTheCounter) {
  using namespace K537_Game;
  HeroInfo& hero = *WorldManager::Instance().ClientCharacter();
  LevelComponent* level = nullptr;
  for (LevelComponent* l : game.scene().FindComponents<LevelComponent>())
    if (l->WorldID == 1) level = l;
  ASSERT_NE(level, nullptr);
  // A bagful first: towards the nearest piece until five are on the hero's back.
  for (int frame = 0; frame < 60 * 30 && hero.BagRubbishCount() < 5; ++frame) {
    RubbishComponent* best = nullptr;
    float bestDistance = 1e9f;
    for (RubbishComponent* piece : level->rubbishComponentList) {
      const float d = glm::distance(piece->node()->position(), Hero()->node()->position());
      if (d < bestDistance) best = piece, bestDistance = d;
    }
    ASSERT_NE(best, nullptr);
    SteerTowards(best->node()->position());
  }
  ASSERT_EQ(hero.BagRubbishCount(), 5);
  TrashCanComponent* can = level->node()->GetComponentInChildren<TrashCanComponent>();
  ASSERT_NE(can, nullptr);
  PoolComponent* texts = NodePoolManager::Instance()->GetPool(PoolType::TextAnimation);
  PoolComponent* coins = NodePoolManager::Instance()->GetPool(PoolType::GoldCoin);
  // Into the can until its texts and coins are in the air.
  for (int frame = 0; frame < 60 * 20 && texts->GetCount() < 3; ++frame) SteerTowards(can->node()->position());
  ASSERT_GE(texts->GetCount(), 3u) << "the can raised no texts";
  EXPECT_GE(coins->GetCount(), 1u) << "no coin flew to the counter";
  EventManager::Instance().EmitEvent(EventEnum::Character_Move, glm::vec2(0.0f));
  AttachRenderer();
  Draw();
  auto* text = texts->GetAt(texts->GetCount() - 1)->GetComponent<TextComponent>();
  // A piece pays 1 here; texts rise a few tenths apart with what was paid meanwhile.
  const std::string shown = text->lb->text();
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], '+');
  EXPECT_GE(std::stoi(shown.substr(1)), 1) << shown;
  const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(text->lb->node()->position());
  EXPECT_GT(GoldAround(ToWindow(at), 20), 15) << "the newest \"+gold\" is drawn over the can";
  // Everything in the air comes home once the bag is empty.
  for (int frame = 0; frame < 60 * 10 && hero.BagRubbishCount() > 0; ++frame) game.Frame();
  game.app().loop().SetBackend(nullptr);
  game.Frames(120);
  EXPECT_EQ(texts->GetCount(), 0u);
  EXPECT_EQ(coins->GetCount(), 0u);
}

}  // namespace
