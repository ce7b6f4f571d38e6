/*
 * Drives the HUD form with injected mouse and key input and checks what the joystick shows and
 * which directions go out as Character_Move events. The fixture resets the shared state, builds a
 * small scene with its own frame loop, shows the form and records the emitted directions in moves.
 * Injected input is seen when the loop runs a frame, so the gesture helpers end with one. A test
 * that registers a local form service has to unregister it before that object goes out of scope.
 */
#include <gtest/gtest.h>

#include "core/IFormService.h"
#include "core/SingletonRegistry.h"
#include "core/events/EventManager.h"
#include "platform/camera.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/tween.h"
#include "presentation/input/TouchScreen.h"
#include "support/log_capture.h"
#include "support/test_assets.h"
#include "ui/form/UI.h"
#include "ui/hud/UIMain.h"

using engine::Input;

namespace {

// The HUD from its real template, over an empty world, fed by injected mouse input.
class UIMainTest : public ::testing::Test {
 protected:
  // Singletons, input, screen and tweens outlive a single test, so they are reset first. The
  // tweens then get this fixture's loop, and the resources their root, before the form is
  // requested, because it is built from a template asset.
  UIMainTest() {
    ResetAllSingletonsForTests();
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests(750, 1334);
    Input::Reset();
    Input::SetHandheld(false);
    engine::Tweens::ResetForTests();
    engine::Tweens::Install(loop);
    engine::Resources::SetRoot(TestAssetsDir());
    IFormService::Register(nullptr);
    scene.CreateNode("GameManager")->AddComponent<TouchScreen>();
    main = UI::Instance()->GetForm<UIMain>(false);
    UI::Instance()->ShowForm<UIMain>();
    main = UI::Instance()->GetForm<UIMain>(true);
    // Keeps the whole sequence, so a test can check the latest direction with back() or that none
    // of them ever steered.
    EventManager::Instance().RegisterEvent(EventEnum::Character_Move, [this](const glm::vec2& d) { moves.push_back(d); });
    Frames(1);
  }
  // The body runs before the members are destroyed, so the singletons are reset while the scene
  // and the loop still exist.
  ~UIMainTest() override {
    Input::Reset();
    ResetAllSingletonsForTests();
    engine::Tweens::ResetForTests();
    IFormService::Register(nullptr);
  }
  void Frames(int n = 1) { loop.Run(n); }
  void Mouse(glm::vec2 p) { Input::InjectMousePosition(p); }
  // Position and button change within one frame, so the touch begins at p. The button stays down
  // until Release.
  void Press(glm::vec2 p) {
    Mouse(p);
    Input::InjectMouseButton(0, true);
    Frames();
  }
  void DragTo(glm::vec2 p) {
    Mouse(p);
    Frames();
  }
  void Release(glm::vec2 p) {
    Mouse(p);
    Input::InjectMouseButton(0, false);
    Frames();
  }
  bool JoystickShown() const { return main->control->node()->activeSelf(); }
  glm::vec2 Knob() const { return glm::vec2(main->MoveNode->node()->localPosition()); }
  // Screen position of a HUD child, from its world corners.
  glm::vec2 ScreenCentre(const char* path) {
    auto* rect = main->node()->Find(path)->GetComponent<engine::RectTransform>();
    glm::vec3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Camera* cam = main->uiCanvas->canvas->EventCamera();
    // Corners 0 and 2 are diagonal opposites, so the mean of their screen points is the centre
    // wherever the pivot sits.
    return (engine::RectTransformUtility::WorldToScreenPoint(cam, corners[0]) +
            engine::RectTransformUtility::WorldToScreenPoint(cam, corners[2])) * 0.5f;
  }
  // The farthest the knob's centre can travel with its edge still inside the control: widths of
  // 200 and 80, for example, would give 60.
  float Reach() const { return (main->control->width() - main->MoveNode->width()) / 2; }

  // The loop is constructed from the scene and the backend, so both must be declared before it;
  // they are then also destroyed after it.
  engine::Scene scene;
  engine::HeadlessBackend backend;
  engine::FrameLoop loop{scene, &backend};
  UIMain* main = nullptr;
  std::vector<glm::vec2> moves;
};

// Reports the caller's line, so a failing comparison points at its step of the gesture.
void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f, int line = __builtin_LINE()) {
  SCOPED_TRACE("compared at line " + std::to_string(line));
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(UIMainTest, TheJoystickAppearsUnderAWorldTouchAndSteersAtFullSpeedWithinItsReach) {
  ASSERT_NE(main, nullptr);
  ASSERT_NE(main->control, nullptr);
  EXPECT_FALSE(JoystickShown()) << "hidden when the form shows";
  Press({300, 700});
  ASSERT_TRUE(JoystickShown());
  ExpectNear(ScreenCentre("control"), {300, 700}, 0.5f);
  ExpectNear(Knob(), {0, 0}, 0.5f);

  // The pull is longer than the reach, so the knob stops at (Reach(), 0) while the direction is
  // (1, 0).
  DragTo({600, 700});  // 300 px to the right
  ASSERT_FALSE(moves.empty());
  ExpectNear(moves.back(), {1, 0});
  ASSERT_GT(Reach(), 0.0f);
  ExpectNear(Knob(), {Reach(), 0});

  // 40 px lies within the reach, so the knob follows all of it, yet the emitted (0, 1) is no
  // shorter than for a long pull.
  DragTo({300, 740});  // a little way up: still a unit direction
  ExpectNear(moves.back(), {0, 1});
  ExpectNear(Knob(), {0, 40}, 0.5f);

  // A zero offset has no direction to normalise, so it must come out as a plain stop.
  DragTo({300, 700});  // exactly at the start
  ExpectNear(moves.back(), {0, 0});
  ExpectNear(Knob(), {0, 0}, 0.5f);

  Release({310, 705});
  EXPECT_FALSE(JoystickShown());
  ExpectNear(moves.back(), {0, 0});
}

TEST_F(UIMainTest, ReleasingOverAButtonStillHidesTheJoystickAndStopsTheHero) {
  const glm::vec2 shop = ScreenCentre("btnShop");
  Press({300, 500});
  DragTo({250, 500});
  ExpectNear(moves.back(), {-1, 0});
  const glm::vec2 knob = Knob();
  DragTo(shop);  // over the UI now: the knob stays, the joystick stays
  EXPECT_TRUE(JoystickShown());
  ExpectNear(Knob(), knob);
  Release(shop);
  EXPECT_FALSE(JoystickShown());
  ExpectNear(moves.back(), {0, 0});
}

TEST_F(UIMainTest, ATouchThatBeginsOnAButtonNeverShowsTheJoystick) {
  // Records the requested names instead of opening panels, so the clicks can be checked by name,
  // order and number.
  struct Opened : IFormService {
    std::vector<std::string> names;
    void ShowForm(std::string_view name, std::vector<std::any>) override { names.emplace_back(name); }
    void CloseAllForm() override {}
  } forms;
  IFormService::Register(&forms);
  for (const char* button : {"btnShop", "btnSpin"}) {
    const glm::vec2 p = ScreenCentre(button);
    Press(p);
    EXPECT_FALSE(JoystickShown());
    Release(p);
  }
  EXPECT_EQ(forms.names, (std::vector<std::string>{"UIShop", "UISpin"}));
  Press(ScreenCentre("btnShop"));
  DragTo({300, 500});  // into the world
  EXPECT_FALSE(JoystickShown());
  Release({300, 500});
  for (glm::vec2 d : moves) EXPECT_EQ(d, glm::vec2(0.0f)) << "never steered; every release says stop";
  // Capturing starts only here, so the warning found below comes from the unknown button name.
  LogCapture logs;
  main->OnClick("btnOther");
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "btnOther"));
  IFormService::Register(nullptr);
}

// A form service whose panels cover the town or not, as the test says.
struct Panels : IFormService {
  // Read through BlocksTown() at each call, so a test can flip it without registering the service
  // again.
  bool open = false;
  void ShowForm(std::string_view, std::vector<std::any>) override {}
  void CloseAllForm() override {}
  bool BlocksTown() const override { return open; }
};

TEST_F(UIMainTest, APanelOverTheTownHoldsTheHeroAndKeysStillHeldSteerAgainAfter) {
  Panels panels;
  IFormService::Register(&panels);
  struct Case {
    const char* what;
    bool drag;  // else keys
    glm::vec2 steered;
  };
  const Case cases[] = {{"keys", false, {0, 1}}, {"a drag", true, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.drag) {
      Press({300, 700});
      // Only moves the mouse; the shared Frames() below delivers it, just as it delivers the key
      // press of the other case.
      Mouse({600, 700});
    } else {
      Input::InjectKey(engine::KeyCode('w'), true);
    }
    Frames();
    ExpectNear(moves.back(), c.steered);
    panels.open = true;
    Frames();
    ExpectNear(moves.back(), {0, 0});
    EXPECT_FALSE(JoystickShown());
    DragTo({620, 720});  // the hand goes on moving under the panel
    // No frame runs between these two calls, and the key ends up held. In the drag case this is
    // its first press, which is why both cases expect (0, 1) once the panel closes and not the
    // drag's (1, 0).
    Input::InjectKey(engine::KeyCode('w'), false);
    Input::InjectKey(engine::KeyCode('w'), true);
    Frames();
    ExpectNear(moves.back(), {0, 0});  // nothing steers while the panel is up
    Release({620, 720});
    Press({300, 700});  // nor does a new touch
    EXPECT_FALSE(JoystickShown());
    Release({300, 700});
    panels.open = false;
    Frames();
    // The key held steers on; a drag that ended under the panel stays ended.
    ExpectNear(moves.back(), {0, 1});
    Input::InjectKey(engine::KeyCode('w'), false);
    Frames();
    // Emptied so that the next case cannot pass on directions left over from this one.
    moves.clear();
  }
  IFormService::Register(nullptr);
}

// Here open stays false and ShowForm does nothing, so the shop click covers nothing and the held
// key has to outlast the stop that a release sends.
TEST_F(UIMainTest, AClickWhileAKeyIsHeldKeepsTheHeroWalking) {
  Panels panels;
  IFormService::Register(&panels);
  Input::InjectKey(engine::KeyCode('d'), true);
  Frames();
  ExpectNear(moves.back(), {1, 0});
  const glm::vec2 shop = ScreenCentre("btnShop");
  Press(shop);
  Release(shop);
  Press({300, 500});  // a tap on the town too
  Release({300, 500});
  // Gives the held key one more frame after the last release before the latest direction is
  // checked.
  Frames();
  ExpectNear(moves.back(), {1, 0});
  Input::InjectKey(engine::KeyCode('d'), false);
  Frames();
  ExpectNear(moves.back(), {0, 0});
  IFormService::Register(nullptr);
}

}  // namespace
