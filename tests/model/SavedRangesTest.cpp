// Saved numbers out of their range were taken as they were: a worker level of 2147483647 overflowed
// at the next level-up, gold -5000 and diamonds INT_MIN loaded silently.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "ModelFixture.h"
#include "support/log_capture.h"

namespace {

using engine::log::Level;

// Each test writes a raw value into the prefs store and calls Restart, because the model reads its
// saved numbers while Boot builds it.
class SavedRangesTest : public ModelFixture {};

TEST_F(SavedRangesTest, EachSavedNumberIsHeldToItsRangeWithOneLineNamingKeyValueAndWhatWasUsed) {
  struct Case {
    const char* key;
    std::function<void()> store;
    // Looks the object up again on each call: Restart resets the singletons, so a wallet, worker
    // or house fetched before it belongs to the previous run.
    std::function<double()> loaded;
    double used;
    const char* line;  // after "[key]:"
  };
  auto& prefs = engine::PrefsStore::Instance();
  const Case cases[] = {
      {"Player_Gold_World_0", [&] { prefs.SetString("Player_Gold_World_0", "-5000"); }, [] { return Wallet().Gold(); }, 0,
       "saved value -5000 is out of range (0 to 1E+300); using 0"},
      {"Player_Diamond_World_0", [&] { prefs.SetInt("Player_Diamond_World_0", INT_MIN); },
       [] { return double(Wallet().Diamond()); }, 0, "saved value -2147483648 is out of range (0 to 1000000000); using 0"},
      {"HireCharacterInfo_1_0_level", [&] { prefs.SetInt("HireCharacterInfo_1_0_level", INT_MAX); },
       [] { return double(World(1).GetEmployHouse().HireCharacterInfos().front()->Level()); }, 7000,
       "saved value 2147483647 is out of range (1 to 7000); using 7000"},
      {"ClientCharacterInfo_level", [&] { prefs.SetInt("ClientCharacterInfo_level", 5000); },
       [] { return double(Hero().Level()); }, 999, "saved value 5000 is out of range (1 to 999); using 999"},
      {"ClientCharacterInfo_expData", [&] { prefs.SetString("ClientCharacterInfo_expData", "-3"); },
       [] { return double(Hero().CurrentExp()); }, 0, "saved value -3 is out of range (0 to 1000000000); using 0"},
      {"TrashCanHouse_1_level", [&] { prefs.SetInt("TrashCanHouse_1_level", 50); },
       [] { return double(World(1).GetTrashCanHouse().Level()); }, 2, "saved value 50 is out of range (1 to 2); using 2"},
      {"house_EmployHouse_1_unlockReadyCostGold", [&] { prefs.SetString("house_EmployHouse_1_unlockReadyCostGold", "NaN"); },
       [] { return World(1).GetEmployHouse().ReadyCostGold(); }, 0, "is out of range (0 to 1E+300); using 0"},
  };
  // The rows share one save and run in turn, so each must leave its key repaired. A bad value left
  // behind would be reported again in the next row and break its count of one line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.store();
    // Capturing starts after the store and before Restart, so the lines counted are those of the
    // load.
    LogCapture logs;
    Restart();
    EXPECT_EQ(c.loaded(), c.used);
    EXPECT_TRUE(logs.Contains(Level::Error, std::string("[") + c.key + "]:")) << c.line;
    EXPECT_TRUE(logs.Contains(Level::Error, c.line));
    // Exactly one line also means that no second reader of the same key complains and that the
    // other saved keys load in range.
    EXPECT_EQ(logs.Count(Level::Error), 1);
    EndFrame();  // what was used is what the save holds now
    LogCapture again;
    Restart();
    EXPECT_EQ(c.loaded(), c.used);
    EXPECT_EQ(again.Count(Level::Error), 0);
  }
}

// A flag of 2 and a tool id of 2147483647 were changed or kept without a line.
TEST_F(SavedRangesTest, AFlagNeither0Nor1AndAToolTheTableDoesNotKnowAreNamedOnceAndWrittenBack) {
  struct Case {
    const char* key;
    int stored;
    // What the store itself must hold after EndFrame, read from the prefs and not through the
    // model.
    int written;
    const char* line;
  };
  const Case cases[] = {
      {"K537_Game_WorldInfo_2_isUnlockData", 2, 0, "saved value 2 is neither 0 nor 1; using 0"},
      {"ClientCharacterInfo_usingItemData", INT_MAX, 0, "saved value 2147483647 is not a tool of the item table; using 0"},
  };
  auto& prefs = engine::PrefsStore::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    prefs.SetInt(c.key, c.stored);
    LogCapture logs;
    Restart();
    // Key and message are matched as one string, so both must stand in the same log line.
    EXPECT_TRUE(logs.Contains(Level::Error, std::string("[") + c.key + "]:" + c.line));
    EXPECT_EQ(logs.Count(Level::Error), 1);
    EndFrame();
    // The fallback of -1 differs from the expected 0, so a key that was dropped instead of written
    // back fails here.
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.written);
    LogCapture again;
    Restart();
    EXPECT_EQ(again.Count(Level::Error), 0);
  }
  // A flag of 2 counts as locked, not as "anything but 0 is true".
  EXPECT_FALSE(World(2).IsUnlock());
}

// Diamonds passed their cap in play and were held only at the next load.
TEST_F(SavedRangesTest, ACappedValueStaysWithinItsCapInPlay) {
  // The sum would be 1,000,000,090, which still fits an int, so it is the cap that holds the
  // result and not an overflow.
  Wallet().AddDiamond(999'999'990);
  Wallet().AddDiamond(100);
  EXPECT_EQ(Wallet().Diamond(), 1'000'000'000);
}

TEST_F(SavedRangesTest, AWorkerAtTheTopLevelLevelsUpNoFurther) {
  // The top level is itself in range, so it loads unchanged and LevelUp starts right at the limit.
  engine::PrefsStore::Instance().SetInt("HireCharacterInfo_1_0_level", K537_Game::HireCharacterInfo::kMaxLevel);
  Restart();
  auto& worker = *World(1).GetEmployHouse().HireCharacterInfos().front();
  EXPECT_FALSE(worker.LevelUp(true));
  EXPECT_EQ(worker.Level(), K537_Game::HireCharacterInfo::kMaxLevel);
}

}  // namespace
