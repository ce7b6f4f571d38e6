/*
 * Boots the game headless and follows the loading form from its opening, through the fade that
 * starts once the play form is up, to hidden, with logs captured throughout so that an error along
 * the way fails the test.
 */
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/form/UI.h"
#include "ui/hud/UILoading.h"
#include "ui/hud/UIMain.h"

namespace {

bool Shows(BaseUI* form) { return form && form->uiCanvas && form->uiCanvas->isShow; }

TEST(UILoadingTest, TheBootShowsTheLoadingScreenUntilThePlayScreenTakesOver) {
  LogCapture logs;
  HeadlessGame game("Scenes/RenderTest");
  game.Start();
  game.Frame();  // the first frame switches to loading; the tables load 0.1 s later
  UILoading* loading = UI::Instance()->GetForm<UILoading>(false);
  ASSERT_NE(loading, nullptr) << "the boot's loading state opens it";
  EXPECT_TRUE(Shows(loading));
  EXPECT_TRUE(loading->node()->activeInHierarchy());
  EXPECT_EQ(UI::Instance()->GetForm<UIMain>(false), nullptr) << "play forms are not made yet";
  game.Frames(12);
  EXPECT_TRUE(Shows(UI::Instance()->GetForm<UIMain>(false)));
  EXPECT_TRUE(loading->IsClosing()) << "it fades out over the town";
  // The pointer taken on the first frame is still read after this, so the check relies on a closed
  // form staying alive.
  game.Frames(30);
  EXPECT_FALSE(Shows(loading));
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 0);
  EXPECT_FALSE(logs.Contains("UILoading")) << "no warning about the loading form";
}

}  // namespace
