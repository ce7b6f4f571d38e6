// The drive tools against the booted town: the dump reads what hit testing sees, scripts press what
// a player could press and name what they could not, and the bot plays the first half hour well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "drive/TownView.h"
#include "drive/UiProbe.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "gameplay/hero/HumanComponent.h"
#include "model/player/PlayerManager.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "support/script_play.h"

using namespace drive;

namespace {

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() / ("tidy_drive_" + std::to_string(::getpid()) + "_" + name);
}

class DriveGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Screen::ResetForTests(450, 800);
  }
  void TearDown() override {
    for (const auto& f : files_) std::filesystem::remove(f);
    engine::Input::Reset();
    engine::Screen::ResetForTests();
  }
  // Boots the town and runs the script (lines of JSON) to its end.
  int RunScript(const std::string& text, double seconds) {
    const auto path = TempFile("script.jsonl");
    files_.push_back(path);
    game.Start();
    return PlayScript(game, path, text, seconds);
  }
  nlohmann::json Dump(const std::string& name) {
    const auto path = TempFile(name);
    files_.push_back(path);
    return ReadDump(path);
  }

  HeadlessGame game;
  std::vector<std::filesystem::path> files_;
};

TEST_F(DriveGameTest, DumpShowsTheHudAndWhatAPanelCovers) {
  const std::string before = TempFile("before.json").string(), after = TempFile("after.json").string();
  const int code = RunScript("{\"at\":1,\"dump\":\"" + before + "\"}\n{\"at\":1.2,\"tap\":\"UIMain/btnShop\"}\n"
                             "{\"at\":3,\"dump\":\"" + after + "\"}\n", 3.5);
  EXPECT_EQ(code, 0);
  const nlohmann::json hud = Dump("before.json"), shop = Dump("after.json");
  ASSERT_FALSE(hud.is_discarded());
  EXPECT_EQ(hud["window"], nlohmann::json::array({450, 800}));
  const nlohmann::json* button = DumpElement(hud, "UIMain/btnShop");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ((*button)["form"], "UIMain");
  EXPECT_TRUE((*button)["interactable"]);
  const auto& r = (*button)["rect"];
  EXPECT_GT(r[0].get<double>(), 225) << "the shop button sits on the right";
  EXPECT_LE(r[0].get<double>() + r[2].get<double>(), 450.5);
  EXPECT_LE(r[1].get<double>() + r[3].get<double>(), 800.5);
  const nlohmann::json* label = DumpElement(hud, "UIMain/btnShop/label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], "Shop");

  // Once the shop is open over the HUD, the HUD's buttons are there but cannot be pressed.
  const nlohmann::json* covered = DumpElement(shop, "UIMain/btnShop");
  ASSERT_NE(covered, nullptr);
  EXPECT_FALSE((*covered)["interactable"]);
  bool shopForm = false;
  for (const auto& e : shop["elements"]) shopForm |= e["form"] == "UIShop";
  EXPECT_TRUE(shopForm);
}

TEST_F(DriveGameTest, ScriptTapsThroughThePointerAndNamesWhatItCannotTap) {
  LogCapture logs;
  const int code = RunScript(
      "{\"at\":1,\"tap\":\"UIMain/btnShop\"}\n"
      "{\"at\":2.5,\"tap\":\"UIMain/btnSpin\"}\n"        // under the open shop
      "{\"at\":2.6,\"tap\":\"UIMain/no_such_button\"}\n"
      "this line is broken\n",
      3);
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "line 2: tap 'UIMain/btnSpin': it is covered by UIShop"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "line 3: tap 'UIMain/no_such_button': no active element"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "line 4: not valid JSON"));
  // The first tap went through the pointer path and opened the shop.
  bool open = false;
  for (const UiElement& e : UiProbe::Collect(false)) open |= e.form == "UIShop" && e.visible.has_value();
  EXPECT_TRUE(open);
}

TEST_F(DriveGameTest, DraggingTheGoalsListFromAClaimButtonScrollsIt) {
  const std::string before = TempFile("list0.json").string(), after = TempFile("list1.json").string();
  const int code = RunScript("{\"at\":1,\"tap\":\"UIMain/btnAchievement\"}\n"
                             "{\"at\":2,\"dump\":\"" + before + "\"}\n"
                             "{\"at\":2.1,\"drag\":[357,575,357,250],\"seconds\":0.5}\n"
                             "{\"at\":3.5,\"dump\":\"" + after + "\"}\n", 4);
  EXPECT_EQ(code, 0);
  auto firstRowY = [&](const nlohmann::json& dump) {
    const nlohmann::json* row = DumpElement(dump, "UIAchievement/panel/list/Content/child/card/lb_content");
    return row ? (*row)["rect"][1].get<double>() : -1.0;
  };
  const nlohmann::json a = Dump("list0.json"), b = Dump("list1.json");
  ASSERT_GT(firstRowY(a), 0);
  EXPECT_LT(firstRowY(b), firstRowY(a) - 50) << "an upward drag moves the rows up";
  // The row pushed above the list's viewport is clipped away, not shown over the title.
  const nlohmann::json* row = DumpElement(b, "UIAchievement/panel/list/Content/child/card/lb_content");
  const nlohmann::json* list = DumpElement(b, "UIAchievement/panel/list");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE((*list)["scroll"]);
  if (!(*row)["visible"].is_null()) {
    EXPECT_GE((*row)["visible"][1].get<double>(), (*list)["rect"][1].get<double>() - 0.5);
  }
}

// Half an hour of play by the bot at a coarse fixed step: what a player would notice going wrong.
TEST(AutoplayBot, PlaysTheFirstHalfHourWithoutStallsOrErrors) {
  engine::Input::Reset();
  engine::Screen::ResetForTests(450, 800);
  LogCapture logs;
  HeadlessGame game;
  game.backend = engine::HeadlessBackend(0.1);
  game.options.clockFollowsFrames = true;  // as the executable runs headless: buffs end in game time
  game.Start();
  DriveOptions options;
  options.autoplay = true;
  options.reportDir = TempFile("report").string();
  double now = 0;
  std::map<const void*, std::pair<glm::vec3, double>> still;  // carrier -> (where, since when)
  std::vector<std::string> stalls;
  std::set<std::string> panelsSeen;
  {
    DriveSession session(game.app().loop(), options, nullptr);
    TownWatcher watcher;
    for (int frame = 0; frame < 18000; ++frame) {
      game.app().loop().Run(1, 0);
      now += 0.1;
      if (session.bot()->activity().rfind("panel ", 0) == 0) panelsSeen.insert(session.bot()->activity().substr(6));
      if (frame % 10) continue;
      const TownView town = watcher.Read(game.scene(), now, UiProbe::Collect(false));
      auto watch = [&](const void* who, glm::vec3 where, bool hasSomewhereToGo, const std::string& name) {
        auto [it, fresh] = still.try_emplace(who, where, now);
        if (fresh || glm::distance(it->second.first, where) > 0.1f || !hasSomewhereToGo) {
          it->second = {where, now};
        } else if (now - it->second.second > 15) {
          stalls.push_back(name + " stood still from " + std::to_string(it->second.second) + " s");
          it->second = {where, now};
        }
      };
      for (auto* worker : game.scene().FindComponents<K537_Game::HireWorkComponent>()) {
        // The worlds stand 30 m apart; a worker has work while rubbish lies in its own.
        const glm::vec3 p = worker->node()->position();
        const bool work = std::any_of(town.rubbish.begin(), town.rubbish.end(), [&](const glm::vec3& r) {
          return std::lround(r.x / 30.0f) == std::lround(p.x / 30.0f);
        });
        const std::string state = worker->Fsm() ? engine::EnumName(worker->Fsm()->Id()) : "none";
        watch(worker, p, work, "worker " + worker->node()->name() + " #" + std::to_string(worker->ID()) + " (state " +
                                   state + ", at " + std::to_string(p.x) + "," + std::to_string(p.z) + ")");
      }
      if (auto* hero = game.scene().FindComponent<K537_Game::HumanComponent>())
        watch(hero, hero->node()->position(), session.bot()->steering(), "the hero");
    }
    const auto& m = session.report()->milestones();
    ASSERT_TRUE(m.count("first_hire"));
    EXPECT_LE(m.at("first_hire"), 300);
    EXPECT_TRUE(m.count("world_2"));
    // The newer screens and the tool pickups are played too.
    EXPECT_TRUE(m.count("hero_tool"));
    EXPECT_TRUE(m.count("first_task"));
    EXPECT_TRUE(panelsSeen.count("UITask"));
    EXPECT_TRUE(panelsSeen.count("UISetting"));
    EXPECT_EQ(session.Finish(), 0);
    // The report's gold by source adds up to what the wallet holds (a fresh save starts at 0), and
    // every earning the game made named its source.
    const TimelineRow& last = session.report()->timeline().back();
    EXPECT_EQ(last.TotalEarned() - last.TotalSpent(), PlayerInfo::PlayerManager::Instance().Gold());
    EXPECT_EQ(last.earned.back(), 0) << "gold earned without a source";
    EXPECT_EQ(last.spent.back(), 0) << "gold spent without a purpose";
    EXPECT_GT(last.earned.front(), 0);  // sales
  }
  EXPECT_TRUE(stalls.empty()) << [&] { std::string all; for (auto& s : stalls) all += s + "\n"; return all; }();
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 0) << (logs.lines().empty() ? "" : logs.lines().back().second);
  std::filesystem::remove_all(options.reportDir);
}

}  // namespace
