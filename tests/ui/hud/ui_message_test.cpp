/*
 * Boots a headless game for each test and drives the toast by sending text through the message
 * seam, then stepping frames to chosen moments of its life. The helpers read the live form back:
 * whether it is listed as showing, its text, its opacity and the scale of its panel. Time passes
 * only when frames are stepped, so the checks made directly after a send see the toast before its
 * first step. The later tests rely on a full cycle that is still open at 2.35 seconds and closed
 * at 2.45.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "boot/SceneUIManager.h"
#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/message/MessageSeam.h"
#include "model/player/PlayerManager.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "ui/form/UI.h"
#include "ui/hud/UIMain.h"
#include "ui/hud/UIMessage.h"

namespace {

// The toast in the booted game, reached the way the game reaches it: through the message seam.
class UIMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Start();
    game.Frames(12);  // the loading wait, the nested boot, the first frames in play
  }
  // Turns seconds into whole frames at 60 a second; the added 0.5 rounds to the nearest, so 0.85
  // becomes 51 frames even if the product lands just below it.
  void Seconds(double s) { game.Frames(static_cast<int>(s * 60 + 0.5)); }

  UIMessage* Toast() { return UI::Instance()->GetForm<UIMessage>(false); }
  // A form counts as showing only if it exists, its canvas is flagged as shown and that canvas is
  // in the UI's show list. The null checks come first because a form may not have been created
  // yet.
  template <class T>
  bool Showing() {
    T* form = UI::Instance()->GetForm<T>(false);
    if (!form || !form->uiCanvas || !form->uiCanvas->isShow) return false;
    const auto& list = UI::Instance()->ShowUIList();
    return std::find(list.begin(), list.end(), form->uiCanvas) != list.end();
  }
  std::string Text() { return Toast() && Toast()->lb_message ? Toast()->lb_message->text() : "<no toast>"; }
  // Unlike Text, this and PanelScale do not check for a missing toast, so call them only after a
  // message has been sent.
  float Opacity() { return Toast()->canvasGroup->alpha(); }
  float PanelScale() { return Toast()->bg->localScale().x; }

  HeadlessGame game{"Scenes/RenderTest"};
};

TEST_F(UIMessageTest, TheGamesMessagesReachThePlayerAsAToastThatPopsInHoldsAndCloses) {
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  ASSERT_NE(texts, nullptr);
  struct Case {
    const char* what;
    std::function<void()> send;
    std::string text;
  };
  const Case cases[] = {
      {"gold short", [&] { wallet.CheckEnoughCount(K537_Game::PrizeType::Gold, 1e12, true); }, "Not much cash"},
      {"diamonds short", [&] { wallet.CheckEnoughCount(K537_Game::PrizeType::Diamond, 1e9, true); },
       "Not much diamonds"},
      {"a table text", [&] { MessageSeam::Show(texts->GetStringContent("Message_NoReadyAD")); },
       "No video is ready yet. Please try again later."},
  };
  // The rows share one game, so each must run its toast to the end before the next row can expect
  // to start from zero opacity.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.send();
    ASSERT_NE(Toast(), nullptr);
    EXPECT_TRUE(Showing<UIMessage>());
    EXPECT_EQ(Text(), c.text);
    EXPECT_FLOAT_EQ(Opacity(), 0.0f) << "starts invisible";
    EXPECT_FLOAT_EQ(PanelScale(), 0.0f);
    Seconds(UIMessage::kPopSeconds);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(PanelScale(), 1.0f);
    // Stops 0.1 s short of the end of the hold; the next step adds that 0.1 back, so it lands
    // exactly halfway through the fade.
    Seconds(UIMessage::kHoldSeconds - 0.1);
    EXPECT_FLOAT_EQ(Opacity(), 1.0f) << "held";
    EXPECT_TRUE(Showing<UIMessage>());
    Seconds(0.1 + UIMessage::kFadeSeconds / 2);
    EXPECT_NEAR(Opacity(), 0.25f, 0.05f) << "fading (out-quad: three quarters gone at half time)";
    Seconds(UIMessage::kFadeSeconds / 2 + 0.05);
    EXPECT_FALSE(Showing<UIMessage>());
    EXPECT_FALSE(Toast()->node()->activeInHierarchy());
    EXPECT_TRUE(Showing<UIMain>()) << "the toast is on top of the play screen, not instead of it";
  }
}

TEST_F(UIMessageTest, ANewMessageReplacesTheShowingOneAndRestartsTheWholeCycle) {
  MessageSeam::Show("first");
  Seconds(1.0);
  MessageSeam::Show("second");
  EXPECT_EQ(Text(), "second");
  EXPECT_FLOAT_EQ(Opacity(), 0.0f) << "the cycle starts over, not where the first one was";
  // 1.0 + 1.5 puts the first message at 2.5 s, beyond its 2.45 s limit, while the second is only
  // at 1.5 s and still held.
  Seconds(1.5);  // past the moment the first would have closed
  EXPECT_TRUE(Showing<UIMessage>());
  EXPECT_EQ(Text(), "second");
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
  Seconds(0.85);  // 2.35 s after the second
  EXPECT_TRUE(Showing<UIMessage>());
  Seconds(0.1);
  EXPECT_FALSE(Showing<UIMessage>());
}

TEST_F(UIMessageTest, TheToastOutlivesASceneSwitchThatClosesEveryOtherForm) {
  MessageSeam::Show("Not much cash");
  Seconds(0.5);
  K537_Game::SceneUIManager::Instance().SwitchSceneType(K537_Game::SceneType::Loading);
  EXPECT_FALSE(Showing<UIMain>());
  EXPECT_TRUE(Showing<UIMessage>());
  EXPECT_EQ(Text(), "Not much cash");
  // Closing all forms directly is a second, separate attempt; no frame runs between it and the
  // scene switch, so the toast stays 0.5 s into its cycle.
  UI::Instance()->CloseAllForm();
  EXPECT_TRUE(Showing<UIMessage>());
  Seconds(1.85);  // its own cycle goes on: 2.35 s in
  EXPECT_TRUE(Showing<UIMessage>());
  Seconds(0.1);
  EXPECT_FALSE(Showing<UIMessage>());
}

TEST_F(UIMessageTest, TheToastNeverCatchesATouchMeantForTheJoystick) {
  MessageSeam::Show("Not much cash");
  Seconds(0.5);
  glm::vec3 corners[4];
  Toast()->bg->GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
  const engine::Camera* camera = Toast()->uiCanvas->canvas->EventCamera();
  // Corners 0 and 2 lie diagonally opposite, so the mean of their screen points is the middle of
  // the panel.
  const glm::vec2 centre = (engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]) +
                            engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2])) * 0.5f;
  // Hits on other canvases are fine; the test fails only if the toast's own canvas is among them.
  for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(centre))
    EXPECT_NE(hit.canvas, Toast()->uiCanvas->canvas) << hit.node()->name();
}

TEST_F(UIMessageTest, AShowWithoutTextLogsAndRunsAnEmptyToast) {
  LogCapture logs;
  UI::Instance()->ShowForm<UIMessage>();
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "没有消息内容"));
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(Showing<UIMessage>());
  // An empty toast keeps the same timing as one with text, so it too is gone by 2.45 s.
  Seconds(2.45);
  EXPECT_FALSE(Showing<UIMessage>());
}

}  // namespace
