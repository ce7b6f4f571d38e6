/*
 * Checks the event bus, which keeps one channel per event kind and calls its listeners at once,
 * inside EmitEvent. The first registration fixes the argument types of a channel; later
 * registrations and emissions must match them exactly or are logged and dropped. Listeners are
 * known by identity, so removing one takes the same EventAction or a copy of it. The channels live
 * in a singleton, which makes a reset between tests necessary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"
#include "support/log_capture.h"

using engine::log::Level;

namespace {

// Several tests use the same kind with different arguments, such as UnlockHouse with an int and
// with a House*. Without the resets the first one's channel type would refuse the other's
// listener.
class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllSingletonsForTests(); }
  void TearDown() override { ResetAllSingletonsForTests(); }
  // Fetches the instance on each call, so no reference to a bus from before a reset is kept.
  EventManager& bus() { return EventManager::Instance(); }
};

TEST_F(EventManagerTest, DeliversArgumentsInRegistrationOrderAndIgnoresUnheardKinds) {
  LogCapture logs;
  // Without a channel there are no types to check against, and the emission does not create one:
  // the registration below is free to choose.
  bus().EmitEvent(EventEnum::GoldChange, "gold", 1.0, 2.0);  // nobody listens yet: nothing at all
  EXPECT_TRUE(logs.lines().empty());

  std::vector<std::string> calls;
  bus().RegisterEvent(EventEnum::GoldChange, [&](const std::string& key, double before, double now) {
    calls.push_back("first " + key + " " + std::to_string(int(before)) + " " + std::to_string(int(now)));
  });
  // Takes the key by value where the first listener takes a const reference; both count as the
  // same argument type.
  bus().RegisterEvent(EventEnum::GoldChange, [&](std::string key, double, double) { calls.push_back("second " + key); });
  bus().EmitEvent(EventEnum::GoldChange, "gold", 1.0, 2.0);  // a text literal counts as a string
  bus().EmitEvent(EventEnum::GoldChange, std::string("gem"), 3.0, 4.0);
  // A string_view also arrives as a string. Three emissions to two listeners give the six calls
  // below.
  bus().EmitEvent(EventEnum::GoldChange, std::string_view("key"), 5.0, 6.0);

  EXPECT_EQ(calls, (std::vector<std::string>{"first gold 1 2", "second gold", "first gem 3 4", "second gem",
                                             "first key 5 6", "second key"}));
  EXPECT_TRUE(logs.lines().empty());
}

// Every mismatch calls nothing and reports through the bus's own two-part log lines.
TEST_F(EventManagerTest, MismatchedEmissionsAndRegistrationsAreReportedAndDoNothing) {
  int heard = 0;
  // The returned listener is kept, since a lambda passed in directly could not be named again to
  // remove it.
  auto onMove = bus().RegisterEvent(EventEnum::Character_Move, [&](const glm::vec2&) { ++heard; });
  bus().RegisterEvent(EventEnum::ShrinkScreen, [&] { ++heard; });

  struct Case {
    const char* what;
    std::function<void()> act;
    // The complete list of errors in order, not a selection, so an extra line fails the case.
    std::vector<std::string> lines;
  };
  const std::string hasArgs = "[EventManager]:发送事件的参数有错误 注册事件应该是有参数版本 :";
  // Used for emissions that carry arguments, also where the channel takes other ones; hasArgs is
  // for an emission without arguments. The tail of the line names both type lists.
  const std::string noArgs = "[EventManager]:发送事件的参数有错误 注册事件应该是无参数版本 :";
  // Nothing is converted to fit: two ints do not make a vec2, nor does a vec3. An emission without
  // arguments logs its kind on a line of its own first. A refused registration returns an empty
  // listener.
  std::vector<Case> cases = {
      {"no arguments on a typed channel", [&] { bus().EmitEvent(EventEnum::Character_Move); },
       {"[EventManager]:eventType:Character_Move", hasArgs + "Character_Move: the channel takes (vec2), this call gives ()"}},
      {"wrong argument type", [&] { bus().EmitEvent(EventEnum::Character_Move, glm::vec3(1)); },
       {noArgs + "Character_Move: the channel takes (vec2), this call gives (vec3)"}},
      {"arguments on a channel without", [&] { bus().EmitEvent(EventEnum::ShrinkScreen, 1); },
       {noArgs + "ShrinkScreen: the channel takes (), this call gives (int)"}},
      {"int where a float is expected", [&] { bus().EmitEvent(EventEnum::Character_Move, 1, 2); },
       {noArgs + "Character_Move: the channel takes (vec2), this call gives (int, int)"}},
      {"listener of other arguments", [&] { EXPECT_FALSE(bus().RegisterEvent(EventEnum::Character_Move, EventAction<float>([&](float) { ++heard; }))); },
       {"[EventManager]:e:Character_Move: the channel takes (vec2), this call gives (float)"}},
      {"listener without arguments on a typed channel", [&] { EXPECT_FALSE(bus().RegisterEvent(EventEnum::Character_Move, EventAction<>([&] { ++heard; }))); },
       {"[EventManager]:e:Character_Move: the channel takes (vec2), this call gives ()"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture per case keeps one case's lines out of the next one's list.
    LogCapture logs;
    c.act();
    std::vector<std::string> errors;
    for (auto& [level, text] : logs.lines()) {
      EXPECT_EQ(level, Level::Error);
      errors.push_back(text);
    }
    EXPECT_EQ(errors, c.lines);
  }
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(bus().ListenerCount(EventEnum::Character_Move), 1u);  // the channel kept its type and listener
  // A matching emission still arrives, so the refused calls did not damage the channel.
  bus().EmitEvent(EventEnum::Character_Move, glm::vec2(0));
  EXPECT_EQ(heard, 1);
  bus().UnRegisterEvent(EventEnum::Character_Move, onMove);
  EXPECT_EQ(bus().ListenerCount(EventEnum::Character_Move), 0u);
}

TEST_F(EventManagerTest, ListenersHaveIdentity) {
  int runs = 0;
  // An EventAction made from a lambda gets an identity of its own; lookAlike has the same body but
  // is a different listener.
  EventAction<int> counted = [&](int n) { runs += n; };
  EventAction<int> lookAlike = [&](int n) { runs += n; };
  bus().RegisterEvent(EventEnum::GetGold, counted);
  bus().RegisterEvent(EventEnum::GetGold, counted);
  bus().RegisterEvent(EventEnum::GetGold, lookAlike);
  bus().EmitEvent(EventEnum::GetGold, 1);
  // Two registrations of counted and one of lookAlike, each adding 1.
  EXPECT_EQ(runs, 3);  // registered twice: runs twice

  bus().UnRegisterEvent(EventEnum::GetGold, lookAlike);  // removes only that one
  bus().UnRegisterEvent(EventEnum::GetGold, counted);    // removes one of the two registrations
  runs = 0;
  bus().EmitEvent(EventEnum::GetGold, 1);
  // One registration of counted is left: removal takes away a single registration, not all of the
  // same listener.
  EXPECT_EQ(runs, 1);

  EventAction<int> copy = counted;  // copies are the same listener
  bus().UnRegisterEvent(EventEnum::GetGold, copy);
  bus().UnRegisterEvent(EventEnum::GetGold, copy);  // not registered any more: nothing
  bus().UnRegisterEvent(EventEnum::TaskValueChange, copy);  // a kind without a channel: nothing
  EXPECT_EQ(bus().ListenerCount(EventEnum::GetGold), 0u);
}

// Emission is depth first. House 1 emits house 2, which runs through both listeners and its own
// capacity event; then house 1 emits its capacity event, and only then does the second listener
// hear of house 1.
TEST_F(EventManagerTest, NestedEmissionRunsInsideTheOuterOne) {
  std::vector<std::string> calls;
  bus().RegisterEvent(EventEnum::UnlockHouse, [&](int id) {
    calls.push_back("house " + std::to_string(id));
    // The condition ends the recursion: the nested emission carries 2 and does not emit the kind
    // again.
    if (id == 1) bus().EmitEvent(EventEnum::UnlockHouse, 2);  // same kind, re-entered
    bus().EmitEvent(EventEnum::CapacityChange);
  });
  bus().RegisterEvent(EventEnum::UnlockHouse, [&](int id) { calls.push_back("house after " + std::to_string(id)); });
  bus().RegisterEvent(EventEnum::CapacityChange, [&] { calls.push_back("capacity"); });

  bus().EmitEvent(EventEnum::UnlockHouse, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"house 1", "house 2", "capacity", "house after 2", "capacity",
                                             "house after 1"}));
}

// The set of listeners one emission calls is the set at its start.
TEST_F(EventManagerTest, ChangesDuringAnEmissionApplyFromTheNextOne) {
  std::vector<std::string> calls;
  // Named so that the first listener can remove it while the emission is running.
  EventAction<> second = [&] { calls.push_back("second"); };
  EventAction<> added = [&] { calls.push_back("added"); };
  // Declared before it is assigned, because the lambda refers to it in order to remove itself.
  EventAction<> first;
  first = [&] {
    calls.push_back("first");
    bus().UnRegisterEvent(EventEnum::FlyReward, second);
    bus().UnRegisterEvent(EventEnum::FlyReward, first);  // itself
    bus().RegisterEvent(EventEnum::FlyReward, added);
  };
  bus().RegisterEvent(EventEnum::FlyReward, first);
  bus().RegisterEvent(EventEnum::FlyReward, second);

  // Works on the set {first, second}. The second still runs although the first has just removed
  // it, so a listener must be able to bear one more call after its removal during an emission; the
  // added one has to wait.
  bus().EmitEvent(EventEnum::FlyReward);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // Both removals and the registration now hold, and the added listener was registered once
  // because the first ran once.
  bus().EmitEvent(EventEnum::FlyReward);
  EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(EventManagerTest, ObjectArgumentsMatchByTheTypeTheEmissionStates) {
  struct House {
    virtual ~House() = default;
  };
  struct TrashHouse : House {};
  TrashHouse can;
  House* heard = nullptr;
  bus().RegisterEvent(EventEnum::UnlockHouse, [&](House* house) { heard = house; });
  {
    LogCapture logs;
    // The argument type is deduced as TrashHouse*, which does not match the channel's House*, even
    // though the pointer would convert.
    bus().EmitEvent(EventEnum::UnlockHouse, &can);  // a derived pointer is another argument type
    EXPECT_EQ(logs.Count(Level::Error), 1);
  }
  EXPECT_EQ(heard, nullptr);
  // Stating House* converts the pointer before the types are compared, so the listener gets the
  // object.
  bus().EmitEvent<House*>(EventEnum::UnlockHouse, &can);
  EXPECT_EQ(heard, &can);
}

// Pins the numbers as well as the names: a kind inserted in the middle shifts those after it and
// fails here, and one added at the end changes the count of 67.
TEST(EventEnumTest, ValuesAndNamesFollowTheList) {
  EXPECT_EQ(engine::EnumValues<EventEnum>().size(), 67u);
  struct Case {
    EventEnum value;
    int number;
    const char* name;
  };
  for (auto c : {Case{EventEnum::None, 0, "None"}, Case{EventEnum::GoldChange, 9, "GoldChange"},
                 Case{EventEnum::Character_Move, 57, "Character_Move"},
                 Case{EventEnum::HideTranCanEffect, 65, "HideTranCanEffect"},
                 Case{EventEnum::LanguageChange, 66, "LanguageChange"}}) {
    EXPECT_EQ(static_cast<int>(c.value), c.number);
    EXPECT_EQ(engine::EnumName(c.value), c.name);
  }
  auto values = engine::EnumValues<EventEnum>();
  // The values run from 0 to 66 without gaps or repeats, so a kind's number is also its place in
  // the list.
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(values[i]), i);
}

}  // namespace
