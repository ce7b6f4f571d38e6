// Decodes arbitrary bytes into the rows of a save file (keys the game uses and others, every kind,
// values of every SQLite type) and starts the economy model on it: whatever a damaged or edited save
// holds, loading it logs, converts or sets rows aside, holds numbers to their ranges and writes the
// save again; it never crashes.
//
// Input: records of [key byte][kind byte][type byte][length byte][length bytes of value].
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/SingletonRegistry.h"
#include "core/config/ConfigManager.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveDoubleData.h"
#include "core/save/SaveFloatData.h"
#include "core/save/SaveIntData.h"
#include "core/save/SaveLongData.h"
#include "core/save/SaveString.h"
#include "extras/offline/OffLineManager.h"
#include "extras/spin/SpinManager.h"
#include "extras/store/StoreManager.h"
#include "goals/guide/GuideManager.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "model/time/RewardClock.h"
#include "model/world/WorldManager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"

namespace {

const char* const kKeys[] = {
    "Player_Gold_World_0", "Player_Diamond_World_0", "K537_Game_WorldInfo_2_isUnlockData",
    "K537_Game_WorldInfo_2_unlockReadyCostGold", "house_EmployHouse_1_isUnlock", "house_EmployHouse_1_unlockReadyCostGold",
    "ItemHouse_endTimeData_1_1", "TrashCanHouse_1_level", "ClientCharacterInfo_level", "ClientCharacterInfo_expData",
    "ClientCharacterInfo_usingItemData", "ClientCharacterInfo_itemEndTimeData", "HireCharacterInfo_1_0_unlock",
    "HireCharacterInfo_1_0_level", "buff_Boost", "buff_Speed", "SaveLastLoginTime", "spinLastResetTickData",
    "adPlayCountData", "StoreManager_SpinLastResetTickData", "StoreManager_adPlayCountData", "GuideInfo",
    "RewardClock_lastSeenTicks", "isSound", "isNoAdd", "fuzz_a", "fuzz_b"};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

void WriteRows(const std::string& path, const std::uint8_t* data, std::size_t size) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return;
  sqlite3_exec(db,
               "PRAGMA synchronous=OFF; BEGIN;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &st, nullptr);
  for (std::size_t at = 0; at + 4 <= size;) {
    const char* key = kKeys[data[at] % kKeyCount];
    const int kind = data[at + 1] % 5 - 1;  // -1 and 3 are no kind the store knows
    const int type = data[at + 2] % 5;
    std::size_t length = data[at + 3];
    at += 4;
    length = std::min(length, size - at);
    const std::uint8_t* value = data + at;
    at += length;
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(st, 2, kind);
    std::int64_t whole = 0;
    std::memcpy(&whole, value, std::min<std::size_t>(length, sizeof whole));
    double real = 0;
    std::memcpy(&real, value, std::min<std::size_t>(length, sizeof real));
    switch (type) {
      case 0: sqlite3_bind_int64(st, 3, whole); break;
      case 1: sqlite3_bind_double(st, 3, real); break;
      case 2: sqlite3_bind_text(st, 3, reinterpret_cast<const char*>(value), int(length), SQLITE_STATIC); break;
      case 3: sqlite3_bind_blob(st, 3, value, int(length), SQLITE_STATIC); break;
      default: sqlite3_bind_null(st, 3);
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The boot's order, as far as the persistent values go.
void StartModel() {
  ConfigManager::Instance().LoadConfig();
  Buff::BuffManager::Instance().Init(
      {Buff::BuffType::Speed, Buff::BuffType::Boost, Buff::BuffType::NoAd, Buff::BuffType::Capacity});
  PlayerInfo::PlayerManager::Instance().Init();
  K537_Game::WorldManager::Instance().Init();
  K537_Game::RewardClock::Instance().Observe();
  Offline::OffLineManager::Instance().Init(nullptr, &K537_Game::WorldManager::Instance());
  K537_Game::SpinManager::Instance().Init(&K537_Game::WorldManager::Instance(), &K537_Game::GuideManager::Instance());
  Store::StoreManager::Instance().Init(&K537_Game::WorldManager::Instance());
  Offline::OffLineManager::Instance().RefreshNowTime();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    engine::log::SetStderrEnabled(false);
    engine::Resources::SetRoot(TIDY_SOURCE_ASSETS);
    engine::Clock::SetFixedTicks(638'448'048'000'000'000);
    const auto dir = std::filesystem::temp_directory_path() / ("tidy_save_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "prefs.sqlite3").string();
  }();
  for (const char* side : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + side);
  WriteRows(path, data, size);

  engine::PrefsStore::Instance().Open(path);
  StartModel();
  // Every kind of value over every key, as a later build of the game might read them.
  for (const char* key : kKeys) {
    SaveBoolData b(key, true);
    SaveIntData i(key, 1);
    i.HoldToRange(0, 100);
    SaveLongData l(key, 2);
    SaveFloatData f(key, 3);
    SaveDoubleData d(key, 4);
    d.HoldToRange(0, 1e300);
    SaveString s(key, "five");
  }
  PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(10);
  LocalSave::Instance().OnUpdate();
  engine::PrefsStore::Instance().Commit();
  engine::PrefsStore::Instance().Close();
  ResetAllSingletonsForTests();
  return 0;
}
