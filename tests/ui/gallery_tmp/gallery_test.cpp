/*
 * Takes a screenshot of the HUD and of a series of forms in the booted game, written as PNG files
 * named after the form and the picture size. It asserts nothing, so the pictures are for a person
 * to look at. Where no offscreen view can be opened, the test is skipped.
 */
#include <gtest/gtest.h>
#include <any>
#include "extras/fly/FlyGoldMgr.h"
#include "goals/achievement/AchievementManager.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "support/offscreen_view.h"
#include "ui/house/HousePanelFixture.h"
namespace {
class Gallery : public HousePanelFixture {};
TEST_F(Gallery, Shots) {
  const char* sz = std::getenv("GALLERY_SIZE");
  int w = 450, h = 800;
  // Without GALLERY_SIZE, or with text that does not parse, 450 by 800 stays in force.
  if (sz) std::sscanf(sz, "%dx%d", &w, &h);
  OffscreenView view;
  std::string why;
  if (!view.Open(game, w, h, &why)) GTEST_SKIP() << why;
  auto& world = World(1);
  auto* worker = world.GetEmployHouse().HireCharacterInfos().front().get();
  auto* first = Achievement::AchievementManager::Instance().ShownAchievements().front();
  // Ticks are 100 ns, so the division gives seconds; the result lies five minutes ahead.
  const std::int64_t endSeconds = engine::Clock::NowTicks() / 10'000'000 + 300;
  std::vector<std::pair<std::string, std::vector<std::any>>> forms = {
      {"UIHireWork", {std::any(&world.GetEmployHouse())}}, {"UIUnlockWork", {std::any(worker)}},
      {"UIItemInfo", {std::any(&world.GetItemHouse())}}, {"UItool", {std::any(2)}},
      {"UITrashInfo", {std::any(&world.GetTrashCanHouse())}}, {"UIRubbish", {std::any(&world.GetTrashCanHouse())}},
      {"UIUpgrade", {}}, {"UIOffline", {std::any(endSeconds)}}, {"UIFlyReward", {}},
      {"UISpin", {}}, {"UIShop", {}},
      {"UIAchievement", {std::any(Achievement::AchievementManager::Instance().ShownAchievements())}},
      {"UIAchievementComponent", {std::any(first)}}, {"UINoAd", {}}, {"UILock", {}}};
  const std::string tag = std::to_string(w) + "x" + std::to_string(h);
  view.Frames(30);
  // HUD with the joystick held
  engine::Input::InjectMousePosition({w * 0.5f, h * 0.4f});
  engine::Input::InjectMouseButton(0, true);
  view.Frames(2);
  engine::Input::InjectMousePosition({w * 0.5f + 60, h * 0.4f + 30});
  view.Frames(10);
  view.Read("HUD_" + tag + ".png");
  engine::Input::InjectMouseButton(0, false);
  view.Frames(2);
  for (auto& [name, args] : forms) {
    Forms().CloseAllForm();
    // Lets the previous form's exit play out before the next is shown.
    view.Frames(20);
    // This form takes no arguments, so its content is set beforehand.
    if (name == "UIFlyReward") FlyGold::FlyGoldMgr::Instance().SetFlyInfo(FlyGold::FlyRewardType::Boost);
    IFormService::Current()->ShowForm(name, args);
    view.Frames(30);
    view.Read(name + "_" + tag + ".png");
  }
}
}  // namespace
