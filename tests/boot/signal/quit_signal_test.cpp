// A quit by signal (SIGTERM from the system, SIGINT from a terminal, SIGHUP when it closes) ends the
// frame loop, and the game writes what changed after the last frame's flush on its way out. A program
// of its own: the signal, once caught, ends every loop of the process.
#include <gtest/gtest.h>

#include <csignal>

#include "core/save/SaveIntData.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "support/headless_game.h"

namespace {

TEST(QuitSignal, ASignalEndsTheLoopAndTheLastChangeIsWritten) {
  HeadlessGame game("Scenes/RenderTest");
  game.Start();
  game.Frames(12);
  engine::FrameLoop::InstallQuitSignals();
  SaveIntData late("late_by_signal", 0);
  late.SetValue(41);
  game.app().loop().Run(1, 0);  // flushed and committed in a frame
  late.SetValue(42);            // after the last flush
  std::raise(SIGTERM);
  EXPECT_TRUE(engine::FrameLoop::QuitSignalled());
  EXPECT_EQ(game.app().loop().Run(100, 0), 0u) << "no frame runs once the signal came";
  game.Stop();
  std::signal(SIGTERM, SIG_DFL);
  engine::PrefsStore store;
  ASSERT_TRUE(store.Open(game.savePath()));
  EXPECT_EQ(store.GetInt("late_by_signal"), 42);
}

}  // namespace
