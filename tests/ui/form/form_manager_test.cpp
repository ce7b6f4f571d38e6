/*
 * Exercises the form manager with small test forms: creating, listing, animating, hiding and
 * opening them by name. The fixture's constructor lays down the templates, then each test shows or
 * closes forms and, where an animation matters, moves time on with Seconds() or Frames(). Results
 * are read from two sides: the forms write what happens to them into Journal(), while the
 * manager's own list says what counts as showing. The two differ during an exit animation, when a
 * form has left the list but its canvas is still up, so several tests look both before and after
 * the exit ends.
 */
#include <gtest/gtest.h>

#include "FormFixture.h"
#include "support/log_capture.h"
#include "ui/form/FormRegistry.h"

// Of these components Plain alone is registered as a form as well, which is what lets the last
// test open it by the string "Plain".
TIDY_REGISTER_COMPONENT(Slide)
TIDY_REGISTER_COMPONENT(Plain)
TIDY_REGISTER_COMPONENT(Shaded)
TIDY_REGISTER_COMPONENT(Missing)
TIDY_REGISTER_COMPONENT(Bare)
TIDY_REGISTER_COMPONENT(Effects)
TIDY_REGISTER_COMPONENT(UIMessage)
TIDY_REGISTER_COMPONENT(UIFPS)
TIDY_REGISTER_FORM(Plain)

using Lines = std::vector<std::string>;
using engine::log::Level;

namespace {

class FormManagerTest : public FormFixture {
 protected:
  // The templates have to exist before a test first shows a form. Slide gets half-second effects
  // so that a test can stop the clock in the middle of one: 0.25 s is halfway.
  FormManagerTest() {
    Template("Slide", "Tests.Slide",
             R"("layer": "TOP", "ShowEffectType": "FromTop", "CloseEffectType": "ToBottom", "ShowEffectTime": 0.5, "CloseEffectTime": 0.5)");
    Template("Plain", "Tests.Plain", R"("layer": "NORMAL")");
    Template("Shaded", "Tests.Shaded", R"("layer": "NOTICE", "isShowBg": true)");
    Template("Message", "Tests.UIMessage", R"("layer": "NOTICE")");
    Template("Fps", "Tests.UIFPS", R"("layer": "DEBUG")");
  }
  // Keeps the order of the manager's list, so a test can check position as well as presence. The
  // names are shortened, "Tests.Slide" to "Slide", to match the class names used in the
  // expectations.
  std::vector<std::string> ShowingNames() {
    std::vector<std::string> names;
    for (UICanvas* c : Forms().ShowUIList()) names.emplace_back(ShortTypeName(c->baseUI->FullTypeName()));
    return names;
  }
};

TEST_F(FormManagerTest, AFirstShowCreatesTheFormInACanvasOfItsLayerBeforeShowingIt) {
  UICanvas* canvas = Forms().ShowForm<Slide, std::string>({"hello"});
  ASSERT_NE(canvas, nullptr);
  // The order matters: creation comes first, and the argument given to ShowForm has to reach the
  // show.
  EXPECT_EQ(Journal(), (Lines{"Slide created", "Slide shown hello"}));
  EXPECT_EQ(canvas->node()->name(), "Slide_Canvas");
  EXPECT_EQ(canvas->node()->parent(), Forms().node());
  // The layer's enum value is used directly as the sorting order, so changing those values changes
  // which forms cover which.
  EXPECT_EQ(canvas->canvas->sortingOrder, int(UILayer::TOP));
  EXPECT_EQ(canvas->canvas->worldCamera, Forms().UICamera);
  EXPECT_EQ(canvas->node()->GetComponent<engine::CanvasScaler>()->referenceResolution, glm::vec2(750, 1334));
  EXPECT_TRUE(canvas->isShow);
  EXPECT_EQ(canvas->node()->layer(), engine::LayerMask::NameToLayer("UI"));
  EXPECT_EQ(Forms().GetForm<Slide>(false), canvas->baseUI);
  EXPECT_EQ(canvas->baseUI->uiCanvas, canvas);

  engine::Camera* camera = Forms().UICamera;
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->node()->localPosition(), glm::vec3(100, 100, 100));
  EXPECT_TRUE(camera->orthographic);
  EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
  // The camera draws the "UI" layer and nothing else, which is why the canvas above must be on
  // that layer.
  EXPECT_EQ(camera->cullingMask, engine::LayerMask::GetMask({"UI"}));
  EXPECT_FLOAT_EQ(camera->depth, 1.0f);

  EventManager::Instance().EmitEvent(EventEnum::RefreshTip);
  EXPECT_EQ(Journal().back(), "Slide heard") << "listeners go on the bus at show";
}

TEST_F(FormManagerTest, ShowingAgainKeepsOnePlaceAndCallsOnShowAgain) {
  Forms().ShowForm<Plain>();
  Forms().ShowForm<Slide>();
  Forms().ShowForm<Plain>();
  // Plain was shown first and again last, yet it stays ahead of Slide and is counted once.
  EXPECT_EQ(ShowingNames(), (Lines{"Plain", "Slide"}));
  EXPECT_EQ(Forms().GetShowFormCount(), 2);
  EXPECT_EQ(Journal(), (Lines{"Plain created", "Plain shown", "Slide created", "Slide shown", "Plain shown"}));
  EventManager::Instance().EmitEvent(EventEnum::RefreshTip);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Plain heard"), 1) << "registered once";
}

TEST_F(FormManagerTest, ClosingLeavesTheListAtOnceAndHidesAfterTheExitAnimation) {
  UICanvas* canvas = Forms().ShowForm<Slide>();
  Forms().ShowForm<Plain>();
  // Lets the 0.5 s entry finish, so that the close starts from the form's resting place.
  Seconds(1);
  Journal().clear();
  Forms().CloseForm<Slide>();
  EXPECT_EQ(ShowingNames(), (Lines{"Plain"}));
  EXPECT_TRUE(canvas->isShow) << "still drawn while it slides out";
  EventManager::Instance().EmitEvent(EventEnum::RefreshTip);
  EXPECT_EQ(Journal(), (Lines{"Plain heard"})) << "its listeners are off from the start of the close";
  Seconds(0.25f);
  // A quarter of a second is half of the exit, so the form must be well on its way but not yet
  // hidden.
  EXPECT_LT(canvas->baseUI->node()->localPosition().y, -100.0f) << "sliding down";
  // The one entry is still "Plain heard": the close is not reported until the exit ends.
  EXPECT_EQ(Journal().size(), 1u);
  // 0.25 s and 0.3 s make 0.55 s, just past the 0.5 s exit.
  Seconds(0.3f);
  EXPECT_EQ(Journal().back(), "Slide closed");
  EXPECT_FALSE(canvas->isShow);
  EXPECT_FALSE(canvas->node()->activeSelf());
  EXPECT_EQ(canvas->node()->layer(), engine::LayerMask::NameToLayer("Default"));
  EXPECT_EQ(canvas->baseUI->node()->localPosition(), glm::vec3(0.0f)) << "back at rest for the next show";

  // Shown again: the same form, not a second one.
  Journal().clear();
  Forms().ShowForm<Slide>();
  EXPECT_EQ(Journal(), (Lines{"Slide shown"}));
  // Slide was first before it closed. Having left the list, it comes back at the end.
  EXPECT_EQ(ShowingNames(), (Lines{"Plain", "Slide"}));
}

TEST_F(FormManagerTest, ASecondCloseDuringTheExitRestartsItAndTheCloseFinishesOnce) {
  UICanvas* canvas = Forms().ShowForm<Slide>();
  Seconds(1);
  BaseUI* form = canvas->baseUI;
  form->CloseForm();
  Seconds(0.25f);
  form->CloseForm();  // not refused: the canvas still counts as showing
  Seconds(0.4f);
  // 0.65 s have gone since the first close but only 0.4 s since the second, so a form already
  // hidden here would mean the first exit had kept running.
  EXPECT_TRUE(canvas->isShow) << "the restarted exit runs its full time";
  // Now 0.6 s after the second close, past its 0.5 s.
  Seconds(0.2f);
  EXPECT_FALSE(canvas->isShow);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Slide closed"), 1);

  LogCapture logs;
  // The notice that a form is already closed is looked for with verbose logging on. The switch is
  // global, so it is put back straight after the call.
  engine::log::SetVerbose(true);
  form->CloseForm();
  engine::log::SetVerbose(false);
  EXPECT_TRUE(logs.Contains("[Tests.Slide],[Slide]:界面已经关闭"));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Slide closed"), 1);
}

TEST_F(FormManagerTest, ShowingDuringTheExitCallsTheExitOff) {
  UICanvas* canvas = Forms().ShowForm<Slide>();
  Seconds(1);
  Forms().CloseForm<Slide>();
  Seconds(0.25f);
  Forms().ShowForm<Slide>();
  // Long enough for both the rest of the old exit and a whole entry, so an exit that had survived
  // the show would have hidden the form by now.
  Seconds(1);
  EXPECT_TRUE(canvas->isShow);
  EXPECT_TRUE(canvas->node()->activeSelf());
  EXPECT_EQ(ShowingNames(), (Lines{"Slide"}));
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Slide closed"), 0);
  EXPECT_NEAR(canvas->baseUI->node()->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(FormManagerTest, CloseAllSparesTheMessageAndTheFrameRateForms) {
  // The spared forms are mixed with the others, so the expected list also shows that removal keeps
  // the order of those that stay.
  Forms().ShowForm<UIMessage>();
  Forms().ShowForm<Plain>();
  Forms().ShowForm<UIFPS>();
  Forms().ShowForm<Slide>();
  Forms().CloseAllForm();
  EXPECT_EQ(ShowingNames(), (Lines{"UIMessage", "UIFPS"})) << "the others leave before their exits end";
  Seconds(1);
  EXPECT_TRUE(Forms().GetForm<UIMessage>(false)->uiCanvas->isShow);
  // A closed form can still be fetched: closing hides it and does not destroy it.
  EXPECT_FALSE(Forms().GetForm<Slide>(false)->uiCanvas->isShow);
}

TEST_F(FormManagerTest, AShadeSitsFirstInItsCanvasAndShowsWithIt) {
  UICanvas* canvas = Forms().ShowForm<Shaded>();
  ASSERT_NE(canvas->bg, nullptr);
  EXPECT_EQ(canvas->node()->child(0), canvas->bg);
  EXPECT_EQ(canvas->bg->name(), "bg");
  auto* image = canvas->bg->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color(), glm::vec4(0, 0, 0, 0.3f));
  EXPECT_TRUE(canvas->bg->activeInHierarchy());
  canvas->baseUI->CloseForm();
  // No time is moved on after the close, so the shade has to be gone as soon as CloseForm returns.
  EXPECT_FALSE(canvas->bg->activeInHierarchy());
}

TEST_F(FormManagerTest, BrokenFormsAreLoggedAndTheGameGoesOn) {
  LogCapture logs;
  EXPECT_EQ(Forms().ShowForm<Missing>(), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "[UI],[UI]:创建界面发生错误 地址不存在预制体:UI/NoSuchTemplate"));
  // A failed show must leave no trace, neither in the showing list nor among the forms that can be
  // fetched.
  EXPECT_EQ(Forms().GetShowFormCount(), 0);
  EXPECT_EQ(Forms().GetForm<Missing>(false), nullptr);

  EXPECT_EQ(Forms().ShowForm<Pathless>(), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "没有找到静态方法:getPath 请先声明方法用于获取路径"));

  // This template names no component. The manager is expected to add one of the requested type
  // itself, warn, and carry on with the normal create and show.
  Template("Bare", "", "");
  UICanvas* bare = Forms().ShowForm<Bare>();
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(logs.Contains(Level::Warning, "预制件没有绑定组件：Bare 自动添加组件"));
  EXPECT_NE(dynamic_cast<Bare*>(bare->baseUI), nullptr);
  EXPECT_EQ(Journal(), (Lines{"Bare created", "Bare shown"}));

  // Slide has not been shown in this test. Asking with true logs an error besides returning null.
  EXPECT_EQ(Forms().GetForm<Slide>(true), nullptr);
  EXPECT_TRUE(logs.Contains(Level::Error, "界面还没有初始化:Slide"));

  // Empties the capture so that the check below sees only what the close writes.
  logs.Clear();
  Forms().CloseForm<Slide>();  // never created: nothing at all
  EXPECT_TRUE(logs.lines().empty());

  // This form sits directly on a scene node with no canvas made by the manager, so its close must
  // log an error and return.
  auto* orphan = scene.CreateNode("Orphan")->AddComponent<Plain>();
  orphan->CloseForm();
  EXPECT_TRUE(logs.Contains(Level::Error, "没有找到画布节点"));
  Frames(3);
}

TEST_F(FormManagerTest, ANewCanvasGetsTheReferenceResolutionEvenWhenNoneIsSet) {
  // Zero stands for a resolution that was not set; the canvas must still get 750 by 1334.
  Forms().canvasScaler = glm::vec2(0.0f);
  UICanvas* canvas = Forms().ShowForm<Plain>();
  EXPECT_EQ(canvas->node()->GetComponent<engine::CanvasScaler>()->referenceResolution, glm::vec2(750, 1334));
}

TEST_F(FormManagerTest, EntryAndExitAnimationsEndAtRestAndReportOnce) {
  struct Case {
    const char* show;
    const char* close;
    // state one frame into the entry: local x, y, scale, opacity (roughly)
    bool slidX, slidY, scaled, faded;
  };
  // Each row pairs an entry with its matching exit and says which properties the entry moves. The
  // combined centre and fade effect sets two flags, None sets none.
  const Case cases[] = {
      {"FromTop", "ToTop", false, true, false, false},      {"FromBottom", "ToBottom", false, true, false, false},
      {"FromLeft", "ToLeft", true, false, false, false},    {"FromRight", "ToRight", true, false, false, false},
      {"FromCenter", "ToCenter", false, false, true, false}, {"FormCenterAndFadeIn", "ToCenterAndFadeOut", false, false, true, true},
      {"FadeIn", "FadeOut", false, false, false, true},     {"None", "None", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    // Every pass writes a different template under the same name, so the cached one from the pass
    // before must go first.
    engine::Resources::ClearCache();
    Template("Effects", "Tests.Effects",
             std::string(R"("ShowEffectType": ")") + c.show + R"(", "CloseEffectType": ")" + c.close + R"(")");
    // A fresh manager per case, since a form's template is read once.
    ResetAllSingletonsForTests();
    Journal().clear();
    UICanvas* canvas = Forms().ShowForm<Effects>();
    ASSERT_NE(canvas, nullptr);
    engine::Node* n = canvas->baseUI->node();
    auto* group = canvas->baseUI->canvasGroup;
    Frames(1);
    // Equality with the flag tests both ways: the named property must be far from rest after one
    // frame, and the other properties must not have moved.
    EXPECT_EQ(std::abs(n->localPosition().x) > 100, c.slidX);
    EXPECT_EQ(std::abs(n->localPosition().y) > 100, c.slidY);
    EXPECT_EQ(n->localScale().x < 0.9f, c.scaled);
    EXPECT_EQ(group->alpha() < 0.9f, c.faded);
    Seconds(0.25f);  // the default 0.2 s
    EXPECT_NEAR(glm::length(n->localPosition()), 0.0f, 1e-3f);
    EXPECT_NEAR(n->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);

    canvas->baseUI->CloseForm();
    // None has no exit to catch halfway, so the check that the canvas is still up is made for the
    // other effects only.
    if (std::string(c.close) != "None") {
      Frames(1);
      EXPECT_TRUE(canvas->isShow);
      EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Effects closed"), 0);
    }
    Seconds(0.25f);
    EXPECT_FALSE(canvas->isShow);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Effects closed"), 1);
    // The exit's end state must not remain on the hidden form, or the next show would start
    // displaced, shrunk or transparent.
    EXPECT_EQ(n->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(n->localScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // Removes this pass's UI tree from the shared scene. It has to happen before the next pass
    // resets the singletons, since Forms() would then mean a different manager.
    scene.Destroy(Forms().node()->parent());
    Frames(1);
  }
}

TEST_F(FormManagerTest, TheBootOpensFormsByClassNameThroughTheService) {
  // Called for its effect alone: the manager must be up before the service is asked for.
  Forms();
  ASSERT_EQ(IFormService::Current(), &Forms());
  IFormService::Current()->ShowForm("Plain", {});
  EXPECT_EQ(ShowingNames(), (Lines{"Plain"}));
  LogCapture logs;
  // An unknown name must end in a warning that carries the name, not in a crash.
  IFormService::Current()->ShowForm("UINoSuchForm", {});
  EXPECT_TRUE(logs.Contains(Level::Warning, "UINoSuchForm"));
  IFormService::Current()->CloseAllForm();
  EXPECT_EQ(Forms().GetShowFormCount(), 0);
}

}  // namespace
