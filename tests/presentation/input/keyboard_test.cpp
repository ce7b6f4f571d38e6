/*
 * Tests steering by held keys and callbacks on key release. Keys are injected, a frame runs, and
 * the result is read either from the held direction, from the recorded movement events or from
 * callbacks that log their names. The steering tests need the touch reader in the scene, while the
 * callback test adds only its own manager.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "presentation/input/KeyboardEventManager.h"
#include "presentation/input/TouchScreen.h"

using engine::Input;
using engine::KeyCode;

namespace {

class KeyboardSteeringTest : public InputFixture {
 protected:
  KeyboardSteeringTest() {
    touch = scene.CreateNode("GameManager")->AddComponent<TouchScreen>();
    Record();
  }
  void Key(KeyCode k, bool down) { Input::InjectKey(k, down); }
  TouchScreen* touch = nullptr;
};

// Compares with a tolerance, because normalised diagonals are not exact in floating point.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(KeyboardSteeringTest, HeldKeysGiveAUnitDirectionWithScreenUpForward) {
  // Each component of a unit diagonal: sqrt(0.5) is about 0.707, and 0.707² + 0.707² = 1.
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    std::vector<KeyCode> held;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {"W", {KeyCode('w')}, {0, 1}},
      {"down arrow", {KeyCode::Down}, {0, -1}},
      {"A", {KeyCode('a')}, {-1, 0}},
      {"right arrow", {KeyCode::Right}, {1, 0}},
      {"W and D: no faster on the diagonal", {KeyCode('w'), KeyCode('d')}, {h, h}},
      {"S and left arrow", {KeyCode('s'), KeyCode::Left}, {-h, -h}},
      {"W and S cancel", {KeyCode('w'), KeyCode('s')}, {0, 0}},
      {"W and up arrow are one direction", {KeyCode('w'), KeyCode::Up}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KeyCode k : c.held) Key(k, true);
    Frames();
    ExpectNear(KeyboardSteering::HeldDirection(), c.expected);
    // Keys go up again before the next case, or they would mix into its direction.
    for (KeyCode k : c.held) Key(k, false);
    Frames();
    ExpectNear(KeyboardSteering::HeldDirection(), {0, 0});
  }
}

TEST_F(KeyboardSteeringTest, EmitsOnlyWhenTheDirectionChangesAndZeroOnRelease) {
  Frames(3);
  EXPECT_TRUE(moves.empty()) << "idle keys must not stop a mouse-steered hero";
  // Seven frames with keys involved give four events: W down, D added, W up, D up. The repeated
  // frames in between add nothing.
  Key(KeyCode('w'), true);
  Frames(3);
  Key(KeyCode('d'), true);
  Frames(2);
  Key(KeyCode('w'), false);
  Frames();
  Key(KeyCode('d'), false);
  Frames(2);
  ASSERT_EQ(moves.size(), 4u);
  ExpectNear(moves[0], {0, 1});
  ExpectNear(moves[1], glm::normalize(glm::vec2(1, 1)));
  ExpectNear(moves[2], {1, 0});
  ExpectNear(moves[3], {0, 0});
}

TEST_F(KeyboardSteeringTest, SteeringKeepsTheIdleAdvertisementAway) {
  touch->IsStartTime(true);
  // 100 s at 60 frames a second, then 100 s more with a key held. That is well past the two-minute
  // idle limit, so the held key must have restarted the count.
  Frames(100 * 60);
  Key(KeyCode::Up, true);
  Frames(100 * 60);
  EXPECT_EQ(ads.asked, 0);
}

TEST_F(KeyboardSteeringTest, HandheldDevicesDoNotSteerWithKeys) {
  Input::SetHandheld(true);
  Key(KeyCode('w'), true);
  Frames();
  EXPECT_TRUE(moves.empty());
}

class KeyboardEventManagerTest : public InputFixture {};

TEST_F(KeyboardEventManagerTest, ReleasedKeysRunTheirCallbacksInKeyOrder) {
  auto* keys = scene.CreateNode("Keys")->AddComponent<KeyboardEventManager>();
  std::vector<std::string> calls;
  keys->AddButtonEvent(KeyCode::Escape, [&] { calls.push_back("escape (old)"); });
  // A second callback for the same key replaces the first, so "escape (old)" must not show up in
  // the calls.
  keys->AddButtonEvent(KeyCode::Escape, [&] { calls.push_back("escape"); });
  keys->AddButtonEvent(KeyCode::F1, [&] {
    calls.push_back("f1");
    // A callback may replace its own entry while it runs.
    keys->AddButtonEvent(KeyCode::F1, [&] { calls.push_back("f1 again"); });
  });
  keys->AddButtonEvent(KeyCode('p'), [&] { calls.push_back("p"); });

  Input::InjectKey(KeyCode::F1, true);
  Input::InjectKey(KeyCode::Escape, true);
  Input::InjectKey(KeyCode('p'), true);
  Frames(2);
  EXPECT_TRUE(calls.empty()) << "pressing and holding is not a release";
  // F1 is released first but expected last, which shows that the order comes from the keys and not
  // from the releases.
  Input::InjectKey(KeyCode::F1, false);
  Input::InjectKey(KeyCode::Escape, false);
  Input::InjectKey(KeyCode('p'), false);
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"escape", "p", "f1"}));
  Input::InjectKey(KeyCode::F1, true);
  // Down and up before a single frame still count as a release, and this one runs the callback
  // that F1 put in its own place.
  Input::InjectKey(KeyCode::F1, false);
  Frames();
  EXPECT_EQ(calls.back(), "f1 again");
}

}  // namespace
