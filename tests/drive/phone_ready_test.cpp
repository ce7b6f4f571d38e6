// The game as a phone meets it, driven the way the scripts and a browser test drive it: a notch and a
// home bar cover nothing a player presses, in portrait and landscape; an app sent to the background
// pauses, goes silent and saves at once, and back ten minutes later it offers the offline earnings;
// a save moves out through the settings and back in, and a bad file changes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "drive/DriveSession.h"
#include "drive/UiProbe.h"
#include "model/buff/BuffInfo.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "platform/app_restart.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/save_transfer.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "support/script_play.h"

namespace fs = std::filesystem;
using namespace drive;

namespace {

fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("tidy_phone_" + std::to_string(::getpid()) + "_" + name);
}

// One value of a save file, read as a tool would read it ("" when missing).
std::string SavedValue(const std::string& save, const std::string& key) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

class PhoneReady : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::AppRestart::ResetForTests();
    engine::SaveTransfer::ResetForTests();
    dir_ = TempPath("files");
    fs::create_directories(dir_);
    engine::SaveTransfer::SetExportFolder(dir_.string());
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Screen::ResetForTests();
    engine::AppRestart::ResetForTests();
    engine::SaveTransfer::ResetForTests();
    engine::Clock::ResetForTests();
    fs::remove_all(dir_);
  }
  // Runs the script on the game, as the executable does, for `seconds` of frames or until it quits.
  int Play(HeadlessGame& game, const std::string& script, double seconds) {
    return PlayScript(game, dir_ / "script.jsonl", script, seconds);
  }
  nlohmann::json Dump(const std::string& name) { return ReadDump(dir_ / name); }
  std::string At(const std::string& name) const { return (dir_ / name).string(); }
  static bool FormShown(const nlohmann::json& dump, const std::string& form) {
    for (const auto& e : dump["elements"])
      if (e["form"] == form && !e["visible"].is_null()) return true;
    return false;
  }
  fs::path dir_;
};

TEST_F(PhoneReady, NothingToPressLiesUnderTheNotchOrTheHomeBarUprightOrTurned) {
  struct Shape {
    int w, h;
    engine::ScreenInsets insets;  // top, right, bottom, left
  };
  const Shape shapes[] = {{390, 844, {47, 0, 34, 0}}, {844, 390, {0, 47, 21, 47}}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    HeadlessGame game;
    engine::Screen::ResetForTests(s.w, s.h);
    engine::Screen::SetSafeAreaInsets(s.insets);
    game.Start();
    // The play screen, the settings and the shop; then a drag begun on the home bar.
    const float x = s.w * 0.5f, bar = s.h - s.insets.bottom * 0.5f;
    const int code = Play(game,
                          "{\"at\":1.5,\"dump\":\"" + At("play.json") + "\"}\n"
                          "{\"at\":1.6,\"tap\":\"UIMain/btnSetting\"}\n"
                          "{\"at\":2.5,\"dump\":\"" + At("settings.json") + "\"}\n"
                          "{\"at\":2.6,\"tap\":\"UISetting/panel/btn_close\"}\n"
                          "{\"at\":3.2,\"tap\":\"UIMain/btnShop\"}\n"
                          "{\"at\":4.2,\"dump\":\"" + At("shop.json") + "\"}\n"
                          "{\"at\":4.3,\"key\":\"escape\"}\n"
                          "{\"at\":5,\"drag\":[" + std::to_string(x) + "," + std::to_string(bar) + "," +
                              std::to_string(x) + "," + std::to_string(bar - 60) + "],\"seconds\":1}\n"
                          "{\"at\":5.6,\"dump\":\"" + At("steering.json") + "\"}\n"
                          "{\"at\":6.5,\"quit\":true}\n",
                          7);
    ASSERT_EQ(code, 0);
    const float left = s.insets.left, top = s.insets.top;
    const float right = float(s.w) - s.insets.right, bottom = float(s.h) - s.insets.bottom;
    for (const char* name : {"play.json", "settings.json", "shop.json"}) {
      SCOPED_TRACE(name);
      const nlohmann::json dump = Dump(name);
      ASSERT_FALSE(dump.is_discarded());
      int pressable = 0;
      for (const auto& e : dump["elements"]) {
        if (!e["interactable"].get<bool>()) continue;
        ++pressable;
        const auto& v = e["visible"].is_null() ? e["rect"] : e["visible"];
        const float ex = v[0], ey = v[1], ew = v[2], eh = v[3];
        EXPECT_TRUE(ex >= left - 0.5f && ey >= top - 0.5f && ex + ew <= right + 0.5f && ey + eh <= bottom + 0.5f)
            << e["path"] << " at [" << ex << "," << ey << "," << ew << "," << eh << "] lies in the insets";
      }
      EXPECT_GE(pressable, 5);
    }
    // The header keeps below the notch, the joystick above the home bar.
    const nlohmann::json play = Dump("play.json"), steering = Dump("steering.json");
    ASSERT_TRUE(FormShown(play, "UIPlayer"));
    for (const auto& e : play["elements"])
      if (e["form"] == "UIPlayer" && !e["visible"].is_null()) EXPECT_GE(e["visible"][1].get<float>(), top - 0.5f) << e["path"];
    const nlohmann::json* stick = DumpElement(steering, "UIMain/control");
    ASSERT_NE(stick, nullptr);
    ASSERT_FALSE((*stick)["visible"].is_null());
    EXPECT_LE((*stick)["visible"][1].get<float>() + (*stick)["visible"][3].get<float>(), bottom + 0.5f);
  }
}

TEST_F(PhoneReady, HiddenTheGamePausesGoesSilentAndSavesAndTenMinutesAwayOffersTheOfflineEarnings) {
  HeadlessGame game;
  engine::Screen::ResetForTests(390, 844);
  game.Start();
  engine::Audio::SetDevice(nullptr);
  const std::string save = game.savePath();
  const fs::path script = dir_ / "life.jsonl";
  std::ofstream(script) << "{\"at\":3,\"app\":\"hide\"}\n"
                           "{\"at\":4,\"clock\":600}\n"
                           "{\"at\":5,\"app\":\"show\"}\n"
                           "{\"at\":6,\"dump\":\"" + At("back.json") + "\"}\n";
  DriveOptions options;
  options.scriptPath = script.string();
  DriveSession session(game.app().loop(), options, nullptr);
  engine::FrameLoop& loop = game.app().loop();
  loop.Run(3 * 60 + 2, 0);

  // Hidden: game time stands, nothing sounds, and the save already holds the moment it left.
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  const double gameTime = engine::Time::time();
  EXPECT_EQ(engine::Audio::Silent()->activeVoiceCount(), 0u);
  const std::string left = SavedValue(save, "SaveLastLoginTime");
  ASSERT_FALSE(left.empty());
  EXPECT_NEAR(std::stod(left), double(engine::Clock::NowTicks()), 0.5 * engine::Clock::kTicksPerSecond);
  loop.Run(30, 0);
  EXPECT_EQ(engine::Time::time(), gameTime);
  // No offer while away: what the player comes back to is the offer, once.
  loop.Run(3 * 60, 0);
  EXPECT_EQ(session.Finish(), 0);
  const nlohmann::json back = Dump("back.json");
  ASSERT_FALSE(back.is_discarded());
  EXPECT_TRUE(FormShown(back, "UIOffline"));
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  EXPECT_GT(engine::Time::time(), gameTime);
  // The same absence is not offered twice: hidden and shown again at once, nothing more.
  game.scene().BroadcastApplicationPause(true);
  game.scene().BroadcastApplicationPause(false);
  int offers = 0;
  for (const UiElement& e : UiProbe::Collect(false)) offers += e.form == "UIOffline" && e.path == "UIOffline";
  EXPECT_LE(offers, 1);
}

TEST_F(PhoneReady, AClockPutBackWhileAwayIsCaughtOnReturnAsAtAStart) {
  HeadlessGame game;
  game.Start();
  game.Frames(120);
  Buff::BuffManager& buffs = Buff::BuffManager::Instance();
  ASSERT_TRUE(buffs.AddBuffTime(Buff::BuffType::Boost, 300));
  const auto left = [&] {
    return (buffs.GetBuffInfoByType(Buff::BuffType::Boost)->BuffEndTime() - engine::Clock::NowTicks()) /
           engine::Clock::kTicksPerSecond;
  };
  const std::int64_t before = left();
  game.scene().BroadcastApplicationPause(true);
  engine::Clock::SetOffsetSeconds(engine::Clock::OffsetSeconds() - 7200);  // two hours back while away
  game.scene().BroadcastApplicationPause(false);
  // The boost keeps what it had left, not two hours more; and nothing is offered for a negative absence.
  EXPECT_NEAR(double(left()), double(before), 2.0);
  game.Frames(30);
  for (const UiElement& e : UiProbe::Collect(false)) EXPECT_NE(e.form, "UIOffline");
}

TEST_F(PhoneReady, ASaveExportedFromTheSettingsImportsIntoAFreshGameAndABadFileChangesNothing) {
  std::string exported;
  double earned = 0;
  {
    HeadlessGame game;
    engine::Screen::ResetForTests(390, 844);
    game.Start();
    game.Frames(90);
    PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(4321);
    earned = PlayerInfo::PlayerManager::Instance().Gold();
    LogCapture logs;
    ASSERT_EQ(Play(game,
                   "{\"at\":1.5,\"tap\":\"UIMain/btnSetting\"}\n"
                   "{\"at\":2.5,\"tap\":\"UISetting/panel/row_Save/btnExport\"}\n"
                   "{\"at\":2.7,\"dump\":\"" + At("exported.json") + "\"}\n"
                   "{\"at\":2.8,\"quit\":true}\n",
                   3),
              0);
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("tidytown-save-")) exported = e.path().string();
    ASSERT_FALSE(exported.empty());
    // The toast names the file.
    bool named = false;
    const nlohmann::json dump = Dump("exported.json");
    for (const auto& e : dump["elements"])
      named |= e["form"] == "UIMessage" && e["text"].is_string() && e["text"].get<std::string>().find(exported) != std::string::npos;
    EXPECT_TRUE(named);
  }
  ASSERT_GE(earned, 4321);

  HeadlessGame fresh;
  engine::Screen::ResetForTests(390, 844);
  fresh.Start();
  fresh.Frames(90);
  ASSERT_LT(PlayerInfo::PlayerManager::Instance().Gold(), earned);
  const fs::path corrupt = dir_ / "corrupt.sqlite3";
  {
    std::ifstream in(exported, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t i = 1024; i < bytes.size(); ++i) bytes[i] = char(0x5A);
    std::ofstream(corrupt, std::ios::binary) << bytes;
  }
  LogCapture logs;
  // A bad file first: refused, said so, the game plays on; then the good one, and the game starts again.
  ASSERT_EQ(Play(fresh,
                 "{\"at\":1.5,\"tap\":\"UIMain/btnSetting\"}\n"
                 "{\"at\":2.5,\"tap\":\"UISetting/panel/row_Save/btnImport\"}\n"
                 "{\"at\":2.7,\"dump\":\"" + At("import.json") + "\"}\n"
                 "{\"at\":3,\"drop\":\"" + corrupt.string() + "\"}\n"
                 "{\"at\":3.2,\"dump\":\"" + At("refused.json") + "\"}\n"
                 "{\"at\":4,\"drop\":\"" + exported + "\"}\n",
                 6),
            0);
  auto toast = [&](const std::string& name) {
    const nlohmann::json dump = Dump(name);
    for (const auto& e : dump["elements"])
      if (e["form"] == "UIMessage" && e["text"].is_string() && !e["text"].get<std::string>().empty())
        return e["text"].get<std::string>();
    return std::string();
  };
  EXPECT_NE(toast("import.json").find("Drop a save file"), std::string::npos) << toast("import.json");
  EXPECT_NE(toast("refused.json").find("cannot be imported"), std::string::npos) << toast("refused.json");
  EXPECT_TRUE(engine::AppRestart::Requested());
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "was refused"));
  const std::string save = fresh.savePath();
  fresh.Stop();  // the old game's last flush must not reach the new save

  // The game starts again on the imported save: the same gold.
  engine::AppRestart::ResetForTests();
  HeadlessGame again;
  again.options.savePath = save;
  again.Start();
  again.Frames(30);
  EXPECT_EQ(PlayerInfo::PlayerManager::Instance().Gold(), earned);
}

}  // namespace
