// Every form a player can open, at every window shape the game meets (tall and short phones, a 3:4
// tablet, 16:9 and ultra-wide desktops): its controls lie inside the window, none covers another,
// the play screen's corners keep their buttons and counters apart, and every text fits its label in
// either language.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <string>
#include <vector>

#include "core/device/SystemManager.h"
#include "core/language/LanguageConfig.h"
#include "extras/fly/FlyGoldMgr.h"
#include "goals/achievement/AchievementManager.h"
#include "model/fly/FlyRewardType.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/ui/Font.h"
#include "ui/house/HousePanelFixture.h"
#include "ui/hud/UIPlayer.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "platform/navigation.h"

namespace {

using engine::Rect;
using engine::RectTransformUtility;

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{450, 800}, {360, 640}, {600, 800}, {1280, 720}, {2560, 1080}};

struct Control {
  std::string path;
  Rect visible;
};

class WindowShapes : public HousePanelFixture {
 protected:
  void TearDown() override {
    engine::Screen::SetWindowSize(750, 1334);
    HousePanelFixture::TearDown();
  }
  // The forms a player can open, each with what the game opens it with.
  std::vector<std::pair<std::string, std::vector<std::any>>> Forms1() {
    auto& world = World(1);
    auto* worker = world.GetEmployHouse().HireCharacterInfos().front().get();
    auto* first = Achievement::AchievementManager::Instance().ShownAchievements().front();
    const std::int64_t endSeconds = engine::Clock::NowTicks() / 10'000'000 + 300;
    return {
        {"UIHireWork", {std::any(&world.GetEmployHouse())}},
        {"UIUnlockWork", {std::any(worker)}},
        {"UIItemInfo", {std::any(&world.GetItemHouse())}},
        {"UItool", {std::any(2)}},
        {"UITrashInfo", {std::any(&world.GetTrashCanHouse())}},
        {"UIRubbish", {std::any(&world.GetTrashCanHouse())}},
        {"UIUpgrade", {}},
        {"UIOffline", {std::any(endSeconds)}},
        {"UIFlyReward", {std::any(FlyGold::FlyRewardType::Boost)}},
        {"UISpin", {}},
        {"UIShop", {}},
        {"UIAchievement", {std::any(Achievement::AchievementManager::Instance().ShownAchievements())}},
        {"UIAchievementComponent", {std::any(first)}},
        {"UINoAd", {}},
        {"UILock", {}},
        {"UITask", {}},
        {"UISetting", {}},
    };
  }
  // What the player can press in a form's tree: buttons and scroll areas, as much of each as shows.
  static void Collect(engine::Node* n, std::vector<Control>& out) {
    if (!n->activeInHierarchy()) return;
    auto* rect = n->GetComponent<engine::RectTransform>();
    auto* button = n->GetComponent<engine::Button>();
    auto* scroll = n->GetComponent<engine::ScrollRect>();
    if (rect && ((button && button->enabled()) || (scroll && scroll->enabled()))) {
      const Rect v = RectTransformUtility::VisibleScreenRect(rect);
      if (v.width > 0.5f && v.height > 0.5f) out.push_back({n->Path(), v});
    }
    // A scroll area's rows lie over the area itself: they are checked against each other only.
    for (std::size_t i = 0; i < n->childCount(); ++i) Collect(n->child(i), out);
  }
  static bool Inside(const Rect& r, const Size& s) {
    return r.xMin() >= -0.5f && r.yMin() >= -0.5f && r.xMax() <= s.w + 0.5f && r.yMax() <= s.h + 0.5f;
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 1.0f && h > 1.0f;
  }
  static bool Within(const std::string& inner, const std::string& outer) {
    return inner.size() > outer.size() && inner.compare(0, outer.size() + 1, outer + "/") == 0;
  }
  static void ExpectApart(const std::vector<Control>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const Control &a = controls[i], &b = controls[j];
        if (Within(a.path, b.path) || Within(b.path, a.path)) continue;  // a row inside its list
        EXPECT_FALSE(Overlap(a.visible, b.visible)) << a.path << " covers " << b.path;
      }
  }
  // The whole form (not only its controls) lies inside the window; the full-screen root is skipped.
  static void ExpectPanelsInside(BaseUI* form, const Size& s) {
    for (std::size_t i = 0; i < form->node()->childCount(); ++i) {
      engine::Node* part = form->node()->child(i);
      auto* rect = part->GetComponent<engine::RectTransform>();
      if (!part->activeInHierarchy() || !rect || !part->GetComponent<engine::Graphic>()) continue;
      EXPECT_TRUE(Inside(RectTransformUtility::ScreenRect(rect), s)) << part->Path();
    }
  }
};

TEST_F(WindowShapes, EveryFormFitsTheWindowWithItsControlsApart) {
  for (const Size& s : kSizes) {
    engine::Screen::SetWindowSize(s.w, s.h);
    for (auto& [name, args] : Forms1()) {
      SCOPED_TRACE(name + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
      Forms().CloseAllForm();
      Settle();
      if (name == "UIFlyReward") FlyGold::FlyGoldMgr::Instance().SetFlyInfo(FlyGold::FlyRewardType::Boost);
      IFormService::Current()->ShowForm(name, args);
      Settle();
      ASSERT_FALSE(Forms().ShowUIList().empty());
      BaseUI* top = Forms().ShowUIList().back()->baseUI;
      std::vector<Control> controls;
      Collect(top->node(), controls);
      EXPECT_FALSE(controls.empty());
      for (const Control& c : controls) EXPECT_TRUE(Inside(c.visible, s)) << c.path << " leaves the window";
      ExpectApart(controls);
      ExpectPanelsInside(top, s);
    }
    Forms().CloseAllForm();
  }
}

// A label of digits and signs only is a figure, the same in every language (and as long as the game
// makes it); the texts are what a language changes.
bool Figure(const std::string& text) {
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); });
}

// Each text of a form: a line that does not wrap stays within its label's width (after best fit), a
// wrapping one within its height (one line may stand a little taller than a label made for an icon).
void ExpectTextsFit(BaseUI* form) {
  for (engine::Text* label : form->node()->GetComponentsInChildren<engine::Text>()) {
    if (Figure(label->text())) continue;
    const engine::Rect r = label->rectTransform()->rect();
    // A best fit shrinks a line that runs long, down to its smallest size.
    const float size = static_cast<float>(label->resolvedFontSize());
    const float shrunk = size / static_cast<float>(label->fontSize());
    const float oneLine = engine::ui::Font::Default().LineHeight(size) * label->lineSpacing();
    const float need = label->wrap() ? label->preferredHeight() : label->preferredWidth() * shrunk;
    const float room = label->wrap() ? std::max(r.height, oneLine) : r.width;
    EXPECT_LE(need, room + 1.0f) << label->node()->Path() << " '" << label->text() << "' needs " << need << " of "
                                 << room << (label->wrap() ? " (height)" : " (width)");
  }
}

// Every text of the play screen and of each form, in each language, at a phone's shape and a desktop's.
TEST_F(WindowShapes, EveryTextFitsItsLabelInEitherLanguage) {
  const Language languages[] = {Language::English, Language::Chinese};
  const Size sizes[] = {{390, 844}, {1280, 720}};
  auto where = [](const Size& s) {
    return " at " + std::to_string(s.w) + "x" + std::to_string(s.h) + " in " +
           std::string(LanguageConfig::Code(LanguageConfig::CurrentLanguage()));
  };
  // The play screen first: the forms below are opened one at a time over nothing.
  for (Language language : languages)
    for (const Size& s : sizes) {
      SystemManager::Instance().SetLanguage(language);
      engine::Screen::SetWindowSize(s.w, s.h);
      Settle();
      SCOPED_TRACE("the play screen" + where(s));
      ASSERT_NE(Forms().GetForm<UIPlayer>(false), nullptr);
      for (UICanvas* showing : Forms().ShowUIList()) ExpectTextsFit(showing->baseUI);
    }
  for (Language language : languages)
    for (const Size& s : sizes) {
      SystemManager::Instance().SetLanguage(language);
      engine::Screen::SetWindowSize(s.w, s.h);
      for (auto& [name, args] : Forms1()) {
        SCOPED_TRACE(name + where(s));
        Forms().CloseAllForm();
        Settle();
        if (name == "UIFlyReward") FlyGold::FlyGoldMgr::Instance().SetFlyInfo(FlyGold::FlyRewardType::Boost);
        IFormService::Current()->ShowForm(name, args);
        Settle();
        ExpectTextsFit(Forms().ShowUIList().back()->baseUI);
      }
    }
  Forms().CloseAllForm();
  SystemManager::Instance().SetLanguage(Language::English);
}

TEST_F(WindowShapes, ThePlayScreenKeepsItsCornersApart) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    engine::Screen::SetWindowSize(s.w, s.h);
    Settle();
    std::vector<Control> controls;
    for (UICanvas* c : Forms().ShowUIList()) Collect(c->baseUI->node(), controls);
    // The counters are what the buttons must not hide.
    UIPlayer* header = Forms().GetForm<UIPlayer>(false);
    ASSERT_NE(header, nullptr);
    for (engine::Node* counter : {header->goldNode, header->diamondNode})
      if (counter)
        controls.push_back({counter->Path(), RectTransformUtility::VisibleScreenRect(
                                                 counter->GetComponent<engine::RectTransform>())});
    ASSERT_GE(controls.size(), 4u);
    for (const Control& c : controls) EXPECT_TRUE(Inside(c.visible, s)) << c.path << " leaves the window";
    ExpectApart(controls);
  }
}


// Wherever the hero works in the first world (its start, the can, each pad), no price lies under a side
// button: at a wide window none in the world, the can's included; at a tall one, none of the pads
// within his reach. The camera moves sideways as far as needed, the hero kept well between the buttons.
TEST_F(WindowShapes, NoPriceInTheHerosWorldLiesUnderASideButton) {
  // Past the first hire every pad shows.
  auto& world = World(1);
  world.GetEmployHouse().StartUnlock();
  ASSERT_TRUE(world.GetEmployHouse().HireCharacterInfos().front()->UnlockWork(true));
  Settle();
  auto* hero = game.scene().FindComponent<K537_Game::HumanComponent>();
  ASSERT_NE(hero, nullptr);
  std::vector<glm::vec3> spots = {hero->node()->position()};
  std::vector<engine::RectTransform*> prices;
  engine::RectTransform* canPrice = nullptr;
  for (K537_Game::UnlockComponent* pad : game.scene().FindComponents<K537_Game::UnlockComponent>(false)) {
    if (pad->node()->position().x < -16.0f || pad->node()->position().x > 16.0f) continue;  // another world's
    spots.push_back(pad->node()->position());
    if (engine::Node* cost = pad->node()->Find(K537_Game::UnlockComponent::kCostPath))
      prices.push_back(cost->GetComponent<engine::RectTransform>());
  }
  for (K537_Game::TrashCanComponent* can : K537_Game::TrashCanComponent::Standing())
    if (can->node()->position().x > -16.0f && can->node()->position().x < 16.0f) {
      spots.push_back(can->node()->position() + glm::vec3(0, 0, -1.2f));
      if (can->cost) canPrice = can->cost->GetComponent<engine::RectTransform>();
    }
  ASSERT_GE(spots.size(), 5u);
  ASSERT_GE(prices.size(), 3u);
  ASSERT_NE(canPrice, nullptr);
  const Size sizes[] = {{450, 800}, {1280, 720}, {1024, 768}};
  constexpr float kReach = 6.0f;
  for (const Size& s : sizes) {
    engine::Screen::SetWindowSize(s.w, s.h);
    for (const glm::vec3& spot : spots) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + ", the hero at " + std::to_string(spot.x) +
                   ", " + std::to_string(spot.z));
      ASSERT_TRUE(hero->Agent()->Warp(spot));
      game.Frames(90);  // the camera's damping settles
      std::vector<Control> buttons;
      for (UICanvas* c : Forms().ShowUIList()) Collect(c->baseUI->node(), buttons);
      // At a wide window every price in the world; at a tall one, whose buttons fill the bottom
      // corners, the prices of the pads within reach of the hero.
      std::vector<engine::RectTransform*> checked;
      for (engine::RectTransform* price : prices)
        if (s.w > s.h || glm::distance(price->node()->position(), spot) < kReach) checked.push_back(price);
      if (s.w > s.h) checked.push_back(canPrice);
      for (engine::RectTransform* price : checked) {
        const Rect v = RectTransformUtility::VisibleScreenRect(price);
        if (v.width < 0.5f || v.height < 0.5f) continue;  // off the screen
        for (const Control& b : buttons)
          EXPECT_FALSE(Overlap(v, b.visible)) << price->node()->Path() << " " << v.x << "," << v.y << " " << v.width << "x" << v.height << " under " << b.path << " " << b.visible.x << "," << b.visible.y;
      }
    }
  }
}

}  // namespace
