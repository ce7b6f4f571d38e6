/*
 * Drives a TouchScreen component with injected mouse, wheel and finger input and compares the
 * names and positions of the events it raises with an expected list. Injected input waits until
 * Frames() runs the loop; Take() then hands over what was recorded since the last call, so each
 * expectation covers just the stretch before it. The plain events follow the pointer everywhere,
 * while the WithOutUI ones also depend on where the touch began and where it is now. The derived
 * fixtures switch to finger input or run long stretches of idle frames to watch the advertisement
 * timer.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "presentation/input/TouchScreen.h"

using engine::Input;
using engine::TouchPhase;
using Events = std::vector<std::string>;

namespace {

class TouchScreenTest : public InputFixture {
 protected:
  TouchScreenTest() {
    touch = scene.CreateNode("GameManager")->AddComponent<TouchScreen>();
    Record();
    // Points with y from 1200 to 1334 count as UI, so the tests use y = 1250 for a touch on the UI
    // and low values such as 200 for one in the world.
    ui.min = {0, 1200};  // a header bar of UI along the top of the screen
    ui.max = {750, 1334};
  }
  void Mouse(glm::vec2 p) { Input::InjectMousePosition(p); }
  // The position goes in before the button, so the press is reported at p and not where the
  // pointer was last.
  void Press(glm::vec2 p) {
    Mouse(p);
    Input::InjectMouseButton(0, true);
  }
  void Release(glm::vec2 p) {
    Mouse(p);
    Input::InjectMouseButton(0, false);
  }
  TouchScreen* touch = nullptr;
};

TEST_F(TouchScreenTest, MouseDragInTheWorldIsATouchSequenceWithAMoveEveryHeldFrame) {
  Press({100, 200});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(100,200)", "TouchStartWithOutUI(100,200)"}));
  EXPECT_TRUE(touch->IsWithOutUI());
  Frames(2);  // held without moving
  // A held frame gives this pair once, so the two frames above give four events.
  Events still{"TouchMove(100,200)", "TouchMoveWithOutUI(100,200)"};
  EXPECT_EQ(Take(), (Events{still[0], still[1], still[0], still[1]}));
  Mouse({400, 300});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchMove(400,300)", "TouchMoveWithOutUI(400,300)"}));
  Release({410, 310});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchEnd(410,310)", "TouchEndWithOutUI(410,310)"}));
  // One more frame after the release shows that the sequence is over and no move or end is
  // repeated.
  Frames();
  EXPECT_TRUE(Take().empty());
}

// A start needs only its own point in the world to raise the WithOutUI event; a move or an end
// needs the touch to have begun there and to be there now. Passing over the UI in between does not
// spoil the touch: the third case still ends with TouchEndWithOutUI.
TEST_F(TouchScreenTest, WhereATouchBeganAndWhereItIsNowDecideTheWorldEvents) {
  struct Case {
    const char* name;
    glm::vec2 start, move, end;
    Events expected;
  };
  const glm::vec2 world{100, 200}, overUi{300, 1250};
  const Case cases[] = {
      {"began on the UI, dragged into the world", overUi, world, world,
       {"TouchStart(300,1250)", "TouchMove(100,200)", "TouchEnd(100,200)"}},
      {"began in the world, now over the UI", world, overUi, overUi,
       {"TouchStart(100,200)", "TouchStartWithOutUI(100,200)", "TouchMove(300,1250)", "TouchEnd(300,1250)"}},
      {"began in the world, over the UI and back", world, overUi, world,
       {"TouchStart(100,200)", "TouchStartWithOutUI(100,200)", "TouchMove(300,1250)", "TouchEnd(100,200)",
        "TouchEndWithOutUI(100,200)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.start);
    Frames();
    Mouse(c.move);
    Frames();
    Release(c.end);
    Frames();
    EXPECT_EQ(Take(), c.expected);
  }
}

// The scene has no EventSystem here either, so y = 1250, which the header bar would claim, counts
// as the world.
TEST_F(TouchScreenTest, WithoutAnAnswererEveryTouchIsInTheWorld) {
  IPointerOverUI::Register(nullptr);
  Press({300, 1250});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(300,1250)", "TouchStartWithOutUI(300,1250)"}));
}

TEST_F(TouchScreenTest, WithoutAnAnswererTheUIsEventSystemTellsWhatIsOverTheUI) {
  IPointerOverUI::Register(nullptr);
  scene.CreateNode("EventSystem")->AddComponent<engine::EventSystem>();
  engine::Node* canvas = scene.CreateNode("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();  // an overlay: canvas units are screen pixels
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::Node* panel = scene.CreateNode("Panel", canvas);
  // Covers x 275 to 475 and y 567 to 767, so the press at (375,667) lands on it and the one at
  // (50,60) misses.
  panel->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 200});  // centred on (375, 667)
  panel->AddComponent<engine::Image>();
  Press({375, 667});
  Frames();
  Release({375, 667});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(375,667)", "TouchEnd(375,667)"}));
  Press({50, 60});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(50,60)", "TouchStartWithOutUI(50,60)"}));
}

// Press and release are both queued before a single frame, so a reader of the button's final state
// alone would miss the click.
TEST_F(TouchScreenTest, AClickWithinOneFrameStartsBeforeItEnds) {
  Press({50, 60});
  Release({50, 60});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(50,60)", "TouchStartWithOutUI(50,60)", "TouchEnd(50,60)",
                            "TouchEndWithOutUI(50,60)"}));
}

// A notch zooms for a short while, as a brief pinch would; the wheel over the UI is the UI's.
TEST_F(TouchScreenTest, ScrollWheelZoomsLikeAShortPinchUnlessOverTheUIOrTheButtonIsDown) {
  Input::InjectScroll({0, 1});
  // Thirty frames are far more than one notch needs; the upper bound of 10 events shows that the
  // zoom stops by itself.
  Frames(30);
  const Events enlarge = Take();
  EXPECT_GE(enlarge.size(), 5u);
  EXPECT_LE(enlarge.size(), 10u);
  for (const std::string& e : enlarge) EXPECT_EQ(e, "EnlargeScreen");
  Input::InjectScroll({0, 1});
  Frames();
  // One frame of the first notch has run, hence the single EnlargeScreen at the front. What was
  // left of it must be dropped, or more of them would follow among the shrinks.
  Input::InjectScroll({0, -2});  // the other way starts over, twice as long
  Frames(60);
  const Events shrink = Take();
  ASSERT_GE(shrink.size(), 10u);
  EXPECT_EQ(shrink.front(), "EnlargeScreen");
  for (std::size_t i = 1; i < shrink.size(); ++i) EXPECT_EQ(shrink[i], "ShrinkScreen");
  Mouse({100, 1250});  // over the header
  Input::InjectScroll({0, 1});
  Frames(30);
  EXPECT_TRUE(Take().empty());
  Press({10, 10});
  Frames();
  // With the button down the notch adds no zoom event; the held touch goes on with its usual move
  // pair.
  Input::InjectScroll({0, 1});
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(10,10)", "TouchStartWithOutUI(10,10)", "TouchMove(10,10)",
                            "TouchMoveWithOutUI(10,10)"}));
}

TEST_F(TouchScreenTest, TouchStartRecordsTheLocalClock) {
  engine::Clock::SetFixedTicks(637'000'000'000'000'000);
  Press({10, 10});
  Frames();
  EXPECT_EQ(touch->lastTouchTime, 637'000'000'000'000'000);
  // The fixed ticks are put back so that they do not carry over into later tests.
  engine::Clock::ResetForTests();
}

class HandheldTest : public TouchScreenTest {
 protected:
  HandheldTest() { Input::SetHandheld(true); }
};

TEST_F(HandheldTest, TheFirstFingerMakesTheTouchSequence) {
  Input::InjectTouch(7, {100, 200}, TouchPhase::Began);
  Frames();
  Frames();  // resting: stationary, nothing
  Input::InjectTouch(7, {150, 200}, TouchPhase::Moved);
  Frames();
  Input::InjectTouch(7, {160, 1250}, TouchPhase::Moved);  // over the UI now
  Frames();
  Input::InjectTouch(7, {160, 1250}, TouchPhase::Ended);
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(100,200)", "TouchStartWithOutUI(100,200)", "TouchMove(150,200)",
                            "TouchMoveWithOutUI(150,200)", "TouchMove(160,1250)", "TouchEnd(160,1250)"}));
  EXPECT_FALSE(touch->isScale);
  // The UI question is asked with the finger's own id, 7, and not with its index among the
  // touches.
  EXPECT_EQ(ui.fingersAsked.front(), 7);
}

// The system taking a touch away must not leave the hero walking: it ends like a release.
TEST_F(HandheldTest, ACancelledTouchEndsLikeAReleaseAndTheMouseIsNotRead) {
  // The mouse button stays down throughout. If it were read, the second frame after the cancel
  // would show touch events at (5,5).
  Press({5, 5});
  Input::InjectTouch(1, {100, 200}, TouchPhase::Began);
  Frames();
  Take();
  Input::InjectTouch(1, {100, 200}, TouchPhase::Canceled);
  Frames();
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchEnd(100,200)", "TouchEndWithOutUI(100,200)"}));
}

TEST_F(HandheldTest, ThreeFingersReadOnlyTheFirst) {
  Input::InjectTouch(1, {100, 100}, TouchPhase::Began);
  Input::InjectTouch(2, {200, 100}, TouchPhase::Began);
  Input::InjectTouch(3, {300, 100}, TouchPhase::Began);
  Frames();
  // Fingers 2 and 3 move while the first rests, so neither a move nor a zoom may come out.
  Input::InjectTouch(2, {250, 100}, TouchPhase::Moved);
  Input::InjectTouch(3, {350, 100}, TouchPhase::Moved);
  Frames();
  EXPECT_EQ(Take(), (Events{"TouchStart(100,100)", "TouchStartWithOutUI(100,100)"}));
}

// The gap goes from 100 to 140 (enlarge, one event though both fingers moved), stays at 140
// (nothing), grows to 170 (enlarge) and falls to 100 (shrink).
TEST_F(HandheldTest, PinchEmitsOneZoomPerFrameInWhichAFingerMoved) {
  Input::InjectTouch(1, {300, 600}, TouchPhase::Began);
  Input::InjectTouch(2, {400, 600}, TouchPhase::Began);
  Frames();
  EXPECT_TRUE(touch->isScale);
  Input::InjectTouch(1, {280, 600}, TouchPhase::Moved);
  Input::InjectTouch(2, {420, 600}, TouchPhase::Moved);
  Frames();
  Frames();  // nobody moved
  Input::InjectTouch(2, {450, 600}, TouchPhase::Moved);
  Frames();
  Input::InjectTouch(1, {350, 600}, TouchPhase::Moved);
  Frames();
  EXPECT_EQ(Take(), (Events{"EnlargeScreen", "EnlargeScreen", "ShrinkScreen"}));

  // The next pinch measures from its own start: closing fingers zoom out even though they are
  // farther apart than the last pinch ended.
  for (int f : {1, 2}) Input::InjectTouch(f, {0, 0}, TouchPhase::Ended);
  Frames();
  Input::InjectTouch(3, {100, 600}, TouchPhase::Began);
  Input::InjectTouch(4, {700, 600}, TouchPhase::Began);
  Frames();
  // The gap closes from 600 to 590, a shrink. Measured against the 100 at which the last pinch
  // ended, it would wrongly read as an enlarge.
  Input::InjectTouch(4, {690, 600}, TouchPhase::Moved);
  Frames();
  EXPECT_EQ(Take(), (Events{"ShrinkScreen"}));
}

class IdleTest : public TouchScreenTest {
 protected:
  IdleTest() : TouchScreenTest() {}
  // Converts seconds to frames at 60 a second; the added half rounds to the nearest frame, so
  // 119.5 s is 7170 frames.
  void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }
};

TEST_F(IdleTest, TwoMinutesWithoutATouchAskForOneInterstitialAndRestartTheTimer) {
  Seconds(200);
  EXPECT_EQ(ads.asked, 0) << "the timer runs only once play has started";
  touch->IsStartTime(true);
  Seconds(119.5f);
  EXPECT_EQ(ads.asked, 0);
  Seconds(1);
  EXPECT_EQ(ads.asked, 1);
  EXPECT_LT(touch->NoTouchTime(), 1.0f);
  // The timer restarted at about 120 s, so it stands near 118.5 s here, and the next 2.5 s carry
  // it past two minutes again.
  Seconds(118);
  EXPECT_EQ(ads.asked, 1);
  Seconds(2.5f);
  EXPECT_EQ(ads.asked, 2);
}

TEST_F(IdleTest, OnlyStartsResetTheTimerNotMoves) {
  touch->IsStartTime(true);
  Seconds(100);
  Press({10, 10});  // start: from 0 again
  // That makes 200 s since the timer began but 100 s since the press. The 21 s below pass the
  // limit counted from the press, which would not happen if held moves reset the timer.
  Seconds(100);     // held all along: moves only
  EXPECT_EQ(ads.asked, 0);
  Seconds(21);
  EXPECT_EQ(ads.asked, 1);
}

TEST_F(IdleTest, TwoFingersOnTheScreenKeepTheTimerAtZero) {
  Input::SetHandheld(true);
  touch->IsStartTime(true);
  Input::InjectTouch(1, {300, 600}, TouchPhase::Began);
  Input::InjectTouch(2, {400, 600}, TouchPhase::Began);
  Seconds(130);
  EXPECT_EQ(ads.asked, 0);
  EXPECT_LE(touch->NoTouchTime(), 1.0f / 60.0f) << "reset every two-finger frame, then that frame's time";
}

TEST_F(IdleTest, WithNobodyToAskTheTimerStillRestarts) {
  BaseMonBehaviour::SetInterstitialAsker(nullptr);
  touch->IsStartTime(true);
  Seconds(121);
  // Had the restart depended on someone being there to ask, the timer would read about 121 s here
  // instead of about 1 s.
  EXPECT_LT(touch->NoTouchTime(), 2.0f);
}

}  // namespace
