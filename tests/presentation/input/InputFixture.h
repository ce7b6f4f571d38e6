#pragma once
// A headless scene whose frames pump injected input, with a recorder of the input events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "core/component/BaseMonBehaviour.h"
#include "core/events/EventManager.h"
#include "platform/camera.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "presentation/input/IPointerOverUI.h"

// Answers the pointer-over-UI question with a rectangle of "UI" the test sets.
class FakeUI : public IPointerOverUI {
 public:
  glm::vec2 min{0.0f}, max{-1.0f};  // empty: nothing is UI
  // Finger id of each query in call order, so a test can check which finger was asked about.
  std::vector<int> fingersAsked;
  bool IsPointerOverUI(glm::vec2 p, int fingerId) override {
    fingersAsked.push_back(fingerId);
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
};

class CountingAds : public IInterstitialAsker {
 public:
  int asked = 0;
  void ShowInterstitialAD() override { ++asked; }
};

class InputFixture : public ::testing::Test {
 protected:
  // The singletons are reset before the fakes are registered, so each test starts from a known
  // state.
  explicit InputFixture(double dt = 1.0 / 60.0) : backend(dt) {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests();
    engine::Input::Reset();
    engine::Input::SetHandheld(false);
    IPointerOverUI::Register(&ui);
    BaseMonBehaviour::SetInterstitialAsker(&ads);
  }
  // The registered pointers refer to members of this fixture, so they are cleared before those
  // members are destroyed.
  ~InputFixture() override {
    IPointerOverUI::Register(nullptr);
    BaseMonBehaviour::SetInterstitialAsker(nullptr);
    engine::Input::Reset();
    engine::Input::SetHandheld(false);
    ResetAllSingletonsForTests();
  }

  void Frames(int n = 1) { loop.Run(n); }

  // Records every input event as "Name" or "Name(x,y)".
  void Record() {
    auto& bus = EventManager::Instance();
    for (EventEnum e : {EventEnum::TouchStart, EventEnum::TouchMove, EventEnum::TouchEnd, EventEnum::TouchStartWithOutUI,
                        EventEnum::TouchMoveWithOutUI, EventEnum::TouchEndWithOutUI}) {
      // Coordinates are truncated to whole pixels, which keeps the expected strings exact for
      // whole-number input.
      bus.RegisterEvent(e, [this, e](const glm::vec3& p) {
        events.push_back(std::string(engine::EnumName(e)) + "(" + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)) + ")");
      });
    }
    for (EventEnum e : {EventEnum::EnlargeScreen, EventEnum::ShrinkScreen})
      bus.RegisterEvent(e, [this, e] { events.push_back(std::string(engine::EnumName(e))); });
    bus.RegisterEvent(EventEnum::Character_Move, [this](const glm::vec2& d) { moves.push_back(d); });
  }
  // Hands over the log and empties it, so the next check sees only later events.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  engine::Scene scene;
  engine::HeadlessBackend backend;
  engine::FrameLoop loop{scene, &backend};
  FakeUI ui;
  CountingAds ads;
  std::vector<std::string> events;
  std::vector<glm::vec2> moves;
};
