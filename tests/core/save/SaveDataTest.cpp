/*
 * Checks how saved values are encoded, loaded, converted, announced and reset, with a real sqlite
 * file as the witness. A value object built on a key gives the stored value or its default;
 * SetValue changes it in memory and marks it dirty, LocalSave's OnUpdate hands dirty values to the
 * store, and Commit brings them to the file. A test has to go through both steps before it looks
 * at the rows, which are read over a second connection. Store, registry and event manager are
 * singletons, so the fixture's SaveFile resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveBoolData.h"
#include "core/save/SaveDoubleData.h"
#include "core/save/SaveEnumData.h"
#include "core/save/SaveFloatData.h"
#include "core/save/SaveIntData.h"
#include "core/save/SaveLongData.h"
#include "core/save/SaveString.h"
#include "SaveFile.h"
#include "support/log_capture.h"

namespace {

// The names are what reaches the file, so renaming an enumerator makes rows saved under the old
// name unreadable. The gap after 1 leaves numbers, such as 7, that have no name.
enum class Step { None = 0, Walk = 1, Unlock = 5 };
TIDY_ENUM_NAMES(Step, None, Walk, Unlock)

using Row = SaveFile::Row;

class SaveDataTest : public ::testing::Test {
 protected:
  // The order matters: with Commit first, this frame's changes would miss the file until the next
  // frame.
  void Frame() {
    LocalSave::Instance().OnUpdate();
    file.Commit();
  }
  // Outlives the value objects, which are locals of the test body, so the store is still open and
  // the registry still there when they are destroyed.
  SaveFile file;
};

TEST_F(SaveDataTest, EncodingsAsTheyReachTheFile) {
  // Every value here starts out different from what it is set to below, since setting the current
  // value is no change and would leave no row. That is why "off" starts as true.
  SaveBoolData on("on", false), off("off", true);
  SaveIntData level("level", 1);
  SaveFloatData speed("speed", 0);
  SaveLongData ticks("ticks", 0);
  SaveDoubleData gold("gold", 0), huge("huge", 0), precise("precise", 0);
  SaveString name("name", "");
  SaveEnumData<Step> step("step", Step::None), odd("odd", Step::None);

  on.SetValue(true);
  off.SetValue(false);
  level.SetValue(-42);
  speed.SetValue(2.5f);
  // Too large for a detour through double: at this size doubles lie 128 apart, so the final 123
  // would be lost.
  ticks.SetValue(-638'000'000'000'000'123);
  gold.SetValue(1234.5);
  huge.SetValue(1.5e20);
  precise.SetValue(0.12345678901234567);
  name.SetValue("小镇 Tidy");
  step.SetValue(Step::Unlock);
  odd.SetValue(static_cast<Step>(7));
  Frame();

  // The first number is the row's kind: 0 for bool and int, 1 for float, 2 for what is kept as
  // text, which is long, double, string and enumeration.
  std::map<std::string, Row> expected = {
      {"on", {0, "1"}},
      {"off", {0, "0"}},
      {"level", {0, "-42"}},
      {"speed", {1, "2.5"}},
      {"ticks", {2, "-638000000000000123"}},
      {"gold", {2, "1234.5"}},
      {"huge", {2, "1.5E+20"}},
      {"precise", {2, "0.123456789012346"}},  // 15 significant digits
      {"name", {2, "小镇 Tidy"}},
      {"step", {2, "Unlock"}},
      {"odd", {2, "7"}},  // no name: the number
  };
  // Comparing whole maps also fails on a row that nobody expected.
  EXPECT_EQ(file.Rows(), expected);
  EXPECT_FALSE(gold.IsNeedSave());

  // Reopened, every value reads back what it wrote (the double rounded to 15 digits).
  engine::PrefsStore::Instance().Close();
  // Opening the same path again makes the values come from the file and not from memory. The
  // objects built below share their keys with the ones above, which are still alive.
  engine::PrefsStore::Instance().Open(file.path());
  EXPECT_TRUE(SaveBoolData("on", false).Data());
  EXPECT_FALSE(SaveBoolData("off", true).Data());
  EXPECT_EQ(SaveIntData("level", 1).Data(), -42);
  EXPECT_EQ(SaveFloatData("speed", 0).Data(), 2.5f);
  EXPECT_EQ(SaveLongData("ticks", 0).Data(), -638'000'000'000'000'123);
  EXPECT_EQ(SaveDoubleData("huge", 0).Data(), 1.5e20);
  EXPECT_EQ(SaveDoubleData("precise", 0).Data(), 0.123456789012346);
  EXPECT_EQ(SaveString("name", "").Data(), "小镇 Tidy");
  EXPECT_EQ(SaveEnumData<Step>("step", Step::None).Data(), Step::Unlock);
  EXPECT_EQ(SaveEnumData<Step>("odd", Step::None).Data(), static_cast<Step>(7));
}

TEST_F(SaveDataTest, AbsentKeysGiveDefaultsAndWriteNothing) {
  SaveIntData diamonds("Player_Diamond_World_1", 3);
  SaveDoubleData gold("Player_Gold_World_1", 12345678901234567.0);  // defaults pass through the text form
  SaveEnumData<Step> step("GuideInfo", Step::Walk);
  SaveBoolData sound("isSound", true);
  SaveLongData last("SaveLastLoginTime", 77);
  EXPECT_EQ(diamonds.Data(), 3);
  // The default too is cut to 15 significant digits: 12345678901234567 becomes 12345678901234600,
  // although nothing is stored under the key.
  EXPECT_EQ(gold.Data(), 12345678901234600.0);
  EXPECT_EQ(step.Data(), Step::Walk);
  EXPECT_TRUE(sound.Data());
  EXPECT_EQ(last.Data(), 77);

  diamonds.SetValue(3);  // the current value: not a change
  Frame();
  // A key stays absent until its value first changes, so a default changed in the code still
  // applies to such a key.
  EXPECT_TRUE(file.Rows().empty());
  EXPECT_FALSE(LocalSave::HasKey("Player_Diamond_World_1"));

  diamonds.SetValue(4);
  Frame();
  EXPECT_EQ(file.Rows(), (std::map<std::string, Row>{{"Player_Diamond_World_1", {0, "4"}}}));
}

TEST_F(SaveDataTest, ChangeEventCarriesKeyAndNewValueTwice) {
  std::vector<std::tuple<std::string, double, double>> seen;
  EventManager::Instance().RegisterEvent(EventEnum::GoldChange, [&](const std::string& key, double a, double b) {
    seen.emplace_back(key, a, b);
  });
  // The event tells what kind of value changed and the key tells which one, so several values can
  // share one event.
  SaveDoubleData gold("Player_Gold_World_2", 10, EventEnum::GoldChange);
  SaveDoubleData quiet("quiet", 0);  // no event: nothing is emitted for it
  gold.SetValue(10);                 // same value: no event, not dirty
  EXPECT_FALSE(gold.IsNeedSave());
  gold.SetValue(12.5);
  quiet.SetValue(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::make_tuple(std::string("Player_Gold_World_2"), 12.5, 12.5));
  EXPECT_TRUE(gold.IsNeedSave());

  // A listener that sets the value again: every listener of the first change still hears 20, and the
  // nested change is heard in between.
  seen.clear();
  EventManager::Instance().RegisterEvent(EventEnum::GoldChange, [&](const std::string&, double now, double) {
    if (now == 20) gold.SetValue(30);
  });
  EventManager::Instance().RegisterEvent(EventEnum::GoldChange, [&](const std::string& key, double a, double b) {
    seen.emplace_back(key + " last", a, b);
  });
  gold.SetValue(20);
  const std::string key = "Player_Gold_World_2";
  // Setting 20 reaches the recorder first, then the second listener, which sets 30. That runs a
  // complete round (recorder 30, last 30) before the outer round goes on and gives the last
  // listener its 20.
  EXPECT_EQ(seen, (std::vector<std::tuple<std::string, double, double>>{
                      {key, 20, 20}, {key, 30, 30}, {key + " last", 30, 30}, {key + " last", 20, 20}}));
  // The last event heard said 20 while the value is 30: a listener that merely copies the number
  // from the event can end up behind Data().
  EXPECT_EQ(gold.Data(), 30);
  seen.clear();

  // NaN never equals itself, so setting it twice counts as two changes.
  gold.SetValue(std::nan(""));
  // NaN is not equal to 20 either, so the second listener sets nothing, and two changes times two
  // recording listeners make the 4 below.
  gold.SetValue(std::nan(""));
  EXPECT_EQ(seen.size(), 4u);  // each change reaches the recording listener and the last one
}

TEST_F(SaveDataTest, FlushWritesOnceWithTheLastValueAndLeavesCleanValuesAlone) {
  SaveIntData a("a", 0), b("b", 0);
  // Both changes come before the flush, which writes the value held at that moment: the file gets
  // 5.
  a.SetValue(3);
  a.SetValue(5);
  b.SetValue(1);
  Frame();
  EXPECT_EQ(file.Rows(), (std::map<std::string, Row>{{"a", {0, "5"}}, {"b", {0, "1"}}}));

  // Someone else edits the file: clean values are not written again, so the edit survives frames.
  file.Sql("UPDATE prefs SET value = 99 WHERE key = 'b';");
  a.SetValue(6);
  // Only "a" is dirty in the first of these frames and nothing is in the second. The object b
  // still holds 1 in memory while its row says 99.
  Frame();
  Frame();
  EXPECT_EQ(file.Rows(), (std::map<std::string, Row>{{"a", {0, "6"}}, {"b", {0, "99"}}}));
}

TEST_F(SaveDataTest, StoredValuesThatDoNotFitTheirType) {
  // Written through LocalSave directly, because the typed objects would not produce such rows, and
  // before those objects are built on the keys.
  LocalSave::SetInt("flag", 2);
  LocalSave::SetString("ticks", "12abc");
  LocalSave::SetString("gold", "lots");
  LocalSave::SetString("step", "walk");  // names are case-sensitive
  LocalSave::SetString("wide", "4294967301");  // a number the enumeration cannot hold (it would wrap to 5)
  LocalSave::SetFloat("count", 2.5f);          // no whole number
  file.Commit();

  LogCapture logs;
  // The default is true, so the false expected below comes from the stored 2 and not from a
  // fallback.
  SaveBoolData flag("flag", true);
  SaveLongData ticks("ticks", 7);
  SaveDoubleData gold("gold", 1.5);
  SaveEnumData<Step> step("step", Step::Walk);
  SaveEnumData<Step> wide("wide", Step::Walk);
  SaveIntData count("count", 3);
  EXPECT_FALSE(flag.Data());  // any integer but 1 reads as false
  EXPECT_EQ(ticks.Data(), 7);
  EXPECT_EQ(gold.Data(), 1.5);
  // Walk is also what a match ignoring case would give; the error line checked below is what shows
  // that the text was refused.
  EXPECT_EQ(step.Data(), Step::Walk);
  EXPECT_EQ(wide.Data(), Step::Walk);
  EXPECT_EQ(count.Data(), 3);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[wide]:枚举转换发送错误 stringValue:4294967301"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[ticks]:stored a text \"12abc\" cannot be read as a whole number"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[gold]:stored a text \"lots\" cannot be read as a number"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[step]:枚举转换发送错误 stringValue:walk"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[count]:stored a float 2.5 cannot be read as a whole number"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[flag]:saved value 2 is neither 0 nor 1; using 0"));
  // One error for each of the six keys, so none is reported twice, even though Data() has been
  // called on each object.
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 6);

  // The rows that cannot be read are kept aside, before their keys are written again.
  Frame();
  // Five rows against six errors: "flag" is missing because its 2 still gave a usable reading,
  // while the other five fell back to their defaults. No value had to change for the rows to be
  // set aside.
  EXPECT_EQ(file.Sql("SELECT key || '=' || value FROM rejected ORDER BY key;"), "count=2.5\ngold=lots\nstep=walk\nticks=12abc\nwide=4294967301\n");
  ticks.SetValue(8);
  gold.SetValue(2);
  step.SetValue(Step::Unlock);
  Frame();
  auto rows = file.Rows();
  EXPECT_EQ(rows["ticks"], (Row{2, "8"}));
  EXPECT_EQ(rows["gold"], (Row{2, "2"}));
  EXPECT_EQ(rows["step"], (Row{2, "Unlock"}));
  // Each underscore matches one character, so this checks the shape of the time and not its value.
  // The count still being 5 shows that the new writes set nothing further aside.
  EXPECT_EQ(file.Sql("SELECT count(*) FROM rejected WHERE time LIKE '____-__-__ __:__:__';"), "5\n");
}

// Gold stored as an integer read as the default without a word, and was overwritten at the next change.
TEST_F(SaveDataTest, AnotherKindThatConvertsWithoutLossIsReadAndLoggedWithItsKey) {
  // Each of these eight rows is stored as another kind than its type writes, for example gold as
  // an integer where SaveDoubleData writes text.
  LocalSave::SetInt("Player_Gold_World_1", 10000);
  LocalSave::SetString("Player_Diamond_World_1", "25");
  LocalSave::SetInt("SaveLastLoginTime", 77);
  LocalSave::SetFloat("level", 4.0f);
  LocalSave::SetString("isSound", "1");
  LocalSave::SetInt("speed", 3);
  LocalSave::SetInt("name", 12);
  LocalSave::SetInt("step", 1);
  file.Commit();
  LogCapture logs;
  EXPECT_EQ(SaveDoubleData("Player_Gold_World_1", 0).Data(), 10000);
  EXPECT_EQ(SaveIntData("Player_Diamond_World_1", 0).Data(), 25);
  EXPECT_EQ(SaveLongData("SaveLastLoginTime", 0).Data(), 77);
  // 4.0 has no fraction, so it converts; the 2.5 in the test above was refused for the same type.
  EXPECT_EQ(SaveIntData("level", 1).Data(), 4);
  EXPECT_TRUE(SaveBoolData("isSound", false).Data());
  EXPECT_EQ(SaveFloatData("speed", 0).Data(), 3.0f);
  EXPECT_EQ(SaveString("name", "").Data(), "12");
  // A stored integer is taken as the enumerator's number, here 1 for Walk, and not looked up as a
  // name.
  EXPECT_EQ(SaveEnumData<Step>("step", Step::None).Data(), static_cast<Step>(1));
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 0);
  // One warning for each of the eight objects, and no error, since no conversion lost anything.
  EXPECT_EQ(logs.Count(engine::log::Level::Warning), 8);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "[Player_Gold_World_1]:stored as an integer 10000; read as 10000"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "[Player_Diamond_World_1]:stored as a text \"25\"; read as 25"));
}

// A 25 MB saved text was logged whole on every launch.
TEST_F(SaveDataTest, AHugeUnreadableTextIsLoggedCutToAFewHundredCharacters) {
  LocalSave::SetString("Player_Gold_World_1", std::string(25'000'000, 'x'));
  file.Commit();
  LogCapture logs;
  EXPECT_EQ(SaveDoubleData("Player_Gold_World_1", 0).Data(), 0);
  // ASSERT because lines()[0] below needs a line to exist. The limit of 500 covers the whole
  // message, while the full length of the text is still reported in it.
  ASSERT_EQ(logs.Count(engine::log::Level::Error), 1);
  EXPECT_LT(logs.lines()[0].second.size(), 500u);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "... (25000000 characters)"));
}

TEST_F(SaveDataTest, ResetAllDataReturnsEveryValueToItsDefault) {
  SaveIntData level("level", 1);
  SaveString name("name", "hero");
  level.SetValue(9);
  name.SetValue("zed");
  Frame();
  // A second object on the same key, built after the flush, starts from the stored 9 and must
  // follow the reset as well.
  SaveIntData reloaded("level", 1);
  EXPECT_EQ(reloaded.Data(), 9);

  // Reaches the objects in memory as well as the stored rows: the defaults are back before another
  // frame runs.
  LocalSave::Instance().ResetAllData();
  EXPECT_EQ(level.Data(), 1);
  EXPECT_EQ(reloaded.Data(), 1);
  EXPECT_EQ(name.Data(), "hero");
  Frame();
  EXPECT_TRUE(file.Rows().empty());  // clean values write nothing

  // DeleteAll leaves dirtiness alone: a value changed before the reset still writes (its default now).
  level.SetValue(4);
  LocalSave::Instance().ResetAllData();
  EXPECT_TRUE(level.IsNeedSave());
  Frame();
  // Only level was changed before the second reset; reloaded and name were clean and leave no row,
  // although reloaded shares the key.
  EXPECT_EQ(file.Rows(), (std::map<std::string, Row>{{"level", {0, "1"}}}));
}

TEST_F(SaveDataTest, RegistryKeepsConstructionOrderAndForgetsDestroyedValues) {
  auto& registry = LocalSave::Instance().list();
  // Positions are counted from here, so the test holds whatever the registry already contains. The
  // list is taken by reference, so its size follows each object built or destroyed below.
  const std::size_t before = registry.size();
  SaveIntData first("first", 0);
  // Held by pointer so that it can be destroyed before its neighbours, which leaves a gap in the
  // middle of the list to close.
  auto middle = std::make_unique<SaveIntData>("middle", 0);
  SaveIntData last("last", 0);
  ASSERT_EQ(registry.size(), before + 3);
  EXPECT_EQ(registry[before], &first);
  EXPECT_EQ(registry[before + 2], &last);

  middle->SetValue(5);
  middle.reset();  // leaves the registry: the flush must not touch it
  EXPECT_EQ(registry.size(), before + 2);
  EXPECT_EQ(registry[before + 1], &last);
  Frame();
  // The 5 set on middle never reaches the file: destroying a dirty value before the flush drops
  // its change.
  EXPECT_TRUE(file.Rows().empty());
}

}  // namespace
