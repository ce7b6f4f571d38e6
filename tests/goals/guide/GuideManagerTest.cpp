// The tutorial's progress and step flags: where a fresh game starts, what a restart brings back, and
// how the two managers move the progress.
#include <gtest/gtest.h>

#include <string>

#include "core/events/EventManager.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveFile.h"
#include "goals/guide/GuideManager.h"
#include "support/log_capture.h"

using namespace K537_Game;

namespace {

// The forward-only base, as a game with its own step list would use it.
class ForwardGuideManager : public BaseGuideManager {
 public:
  // Lists two steps, the first being where a fresh manager starts. SetNextGuide() is left as the
  // base has it, so the test below sees the base's own rule.
  ForwardGuideManager() : BaseGuideManager({GuideProgress::UnlockFirstLine, GuideProgress::TouchLevel}) {}
  void OnUpdate() override {}
};

// Runs the guide managers on a save file of their own and counts each Guide_RefreshFactory event,
// the signal that the progress has moved.
class GuideManagerTest : public ::testing::Test {
 protected:
  GuideManagerTest() {
    EventManager::Instance().RegisterEvent(EventEnum::Guide_RefreshFactory, refreshed);
  }
  // The callback holds this, so it has to leave the event manager before the members it touches
  // are destroyed. A destructor's body runs ahead of that.
  ~GuideManagerTest() override { EventManager::Instance().UnRegisterEvent(EventEnum::Guide_RefreshFactory, refreshed); }

  void EndFrame() {
    // LocalSave passes on its pending changes first and the commit follows; in the other order
    // this frame's changes would miss the file.
    LocalSave::Instance().OnUpdate();
    file.Commit();
  }
  // Stands for quitting and starting the game on the same file. The frame is ended while the store
  // is still open, and the listener is registered again afterwards because the reset replaces the
  // event manager. References to a manager taken before this call must not be used after it.
  void Restart() {
    EventManager::Instance().UnRegisterEvent(EventEnum::Guide_RefreshFactory, refreshed);
    EndFrame();
    engine::PrefsStore::Instance().Close();
    ResetAllSingletonsForTests();
    engine::PrefsStore::Instance().Open(file.path());
    EventManager::Instance().RegisterEvent(EventEnum::Guide_RefreshFactory, refreshed);
  }

  SaveFile file;
  int refreshCount = 0;
  // Kept as a member so that the very same action can be given to both RegisterEvent() and
  // UnRegisterEvent().
  EventAction<> refreshed{[this] { ++refreshCount; }};
};

TEST_F(GuideManagerTest, AFreshGameStartsAtTheFirstListedStepAndARestartResumesWhereItWas) {
  GuideManager& guide = GuideManager::Instance();
  EXPECT_EQ(guide.guideProgress(), GuideProgress::UnlockFirstLine);
  EXPECT_FALSE(guide.isComplete());
  for (GuideProgress step : {GuideProgress::UnlockFirstLine, GuideProgress::TouchLevel, GuideProgress::Collect,
                             GuideProgress::End}) {
    ASSERT_NE(guide.GetGuide(step), nullptr) << engine::EnumName(step);
    EXPECT_FALSE(guide.GetGuide(step)->IsComplete());
  }
  // Steps the game does not list have no guide object, so callers get nullptr for them and must
  // check.
  EXPECT_EQ(guide.GetGuide(GuideProgress::Spin), nullptr);
  EXPECT_EQ(guide.GetGuide(GuideProgress::None), nullptr);

  // The flag and the progress are separate: marking a step complete does not move the tutorial on,
  // so the next step is set as well.
  guide.SetComplete(GuideProgress::UnlockFirstLine);
  guide.SetNextGuide(GuideProgress::TouchLevel);
  EndFrame();
  const auto rows = file.Rows();
  // The progress is stored by the step's name, while each step's flag has a key of its own that
  // contains that name.
  EXPECT_EQ(rows.at("GuideInfo"), (SaveFile::Row{2, "TouchLevel"}));
  EXPECT_EQ(rows.at("Guide_UnlockFirstLine_isComplete"), (SaveFile::Row{0, "1"}));

  Restart();
  GuideManager& again = GuideManager::Instance();
  EXPECT_EQ(again.guideProgress(), GuideProgress::TouchLevel);
  EXPECT_FALSE(again.isComplete());
  EXPECT_TRUE(again.GetGuide(GuideProgress::UnlockFirstLine)->IsComplete());

  // A finished tutorial stays finished.
  again.SetNextGuide(GuideProgress::None);
  Restart();
  EXPECT_EQ(GuideManager::Instance().guideProgress(), GuideProgress::None);
}

TEST_F(GuideManagerTest, TheGameMovesTheProgressAnyWayTheBaseOnlyForward) {
  // One requested move, the progress expected after it, and how many refresh events that single
  // call raises.
  struct Step {
    GuideProgress next, expected;
    int refreshes;
  };
  using G = GuideProgress;
  auto play = [this](BaseGuideManager& guide, std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(engine::EnumName(guide.guideProgress()) + " -> " + engine::EnumName(step.next));
      // Reset for each step, so the count belongs to this one call and not to the moves before it.
      refreshCount = 0;
      guide.SetNextGuide(step.next);
      EXPECT_EQ(guide.guideProgress(), step.expected);
      EXPECT_EQ(refreshCount, step.refreshes);
    }
  };
  {
    SCOPED_TRACE("forward only");
    ForwardGuideManager base;
    // Only the first move goes forward. Going back, repeating the current step and asking for None
    // are all refused, and a refused move raises no event.
    play(base, {{G::TouchLevel, G::TouchLevel, 1},
                {G::UnlockFirstLine, G::TouchLevel, 0},
                {G::TouchLevel, G::TouchLevel, 0},
                {G::None, G::TouchLevel, 0}});
  }
  {
    SCOPED_TRACE("the game's");
    // The same four requests are all taken here, each with one event: back to UnlockFirstLine,
    // forward again, and out to None.
    play(GuideManager::Instance(), {{G::TouchLevel, G::TouchLevel, 1},
                                    {G::UnlockFirstLine, G::UnlockFirstLine, 1},
                                    {G::TouchLevel, G::TouchLevel, 1},
                                    {G::None, G::None, 1}});
  }
}

// A saved "Collect" or "End" kept the tutorial running for ever and the pads hidden.
TEST_F(GuideManagerTest, ASavedStepTheTutorialNeverReachesMovesOnToTheNextReachableOne) {
  struct Case {
    const char* saved;
    GuideProgress resumed;
    engine::log::Level level;
    const char* logged;
  };
  // Collect still has a reachable step to go to. End, Spin and UIUpgrade do not, so the tutorial
  // counts as over with None. A number is accepted as a step too, "8" being read as UIUpgrade.
  // Text that names no step is an error and starts from the first step.
  const Case cases[] = {
      {"Collect", GuideProgress::TouchLevel, engine::log::Level::Warning,
       "saved step Collect cannot be reached by the tutorial; it moves on to TouchLevel"},
      {"End", GuideProgress::None, engine::log::Level::Warning, "saved step End cannot be reached"},
      {"Spin", GuideProgress::None, engine::log::Level::Warning, "saved step Spin cannot be reached"},
      {"8", GuideProgress::None, engine::log::Level::Warning, "saved step UIUpgrade cannot be reached"},
      {"Step#3", GuideProgress::UnlockFirstLine, engine::log::Level::Error, "Step#3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // The order matters: the restart drops the old manager, the damaged step goes into the store,
    // the capture starts, and only then does Instance() build a manager that reads it.
    Restart();
    engine::PrefsStore::Instance().SetString("GuideInfo", c.saved);
    LogCapture logs;
    EXPECT_EQ(GuideManager::Instance().guideProgress(), c.resumed);
    EXPECT_TRUE(logs.Contains(c.level, c.logged));
  }
}

TEST_F(GuideManagerTest, AStepThatIsNotListedHasNoFlag) {
  LogCapture logs;
  GuideManager::Instance().SetComplete(GuideProgress::Spin);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "Spin is not a listed step"));
  EndFrame();
  // Refused means not stored either: after a full frame there is still no key for Spin in the
  // file.
  EXPECT_FALSE(file.Rows().contains("Guide_Spin_isComplete"));
}

}  // namespace
