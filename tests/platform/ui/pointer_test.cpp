// The pointer over the UI, and buttons that click on release over themselves only.
#include "ui_fixture.h"

using namespace engine;

namespace {

struct Form {
  Canvas* canvas;
  Image* panel;
  Button* button;
  int clicks = 0;
};

}  // namespace

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    Node* es = scene.CreateNode("EventSystem");
    events = es->AddComponent<EventSystem>();
    form.canvas = NewCanvas();
    // A panel at the centre, a button on it at the lower left (screen 100..300 x 100..200).
    RectTransform* panel = NewRect(form.canvas->node(), "Panel", {400, 400});
    form.panel = panel->node()->AddComponent<Image>();
    RectTransform* b = NewRect(form.canvas->node(), "btnShop", {200, 100}, {0, 0}, {0, 0}, {100, 100});
    b->node()->AddComponent<Image>();
    RectTransform* label = NewRect(b->node(), "Label", {200, 100});
    label->node()->AddComponent<Text>()->raycastTarget = true;  // a label over the button must not steal it
    form.button = b->node()->AddComponent<Button>();
    form.button->AddClickListener([this] { ++form.clicks; });
    Frames();
  }

  EventSystem* events = nullptr;
  Form form;
};

TEST_F(PointerTest, PointerOverUiInsideOutsideAndBehindGroups) {
  struct Case {
    glm::vec2 p;
    bool over;
  };
  for (const Case c : {Case{{375, 667}, true}, Case{{176, 468}, true}, Case{{174, 468}, false},
                       Case{{150, 150}, true}, Case{{700, 1300}, false}}) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    Input::InjectMousePosition(c.p);
    Frames();
    EXPECT_EQ(events->IsPointerOverUI(), c.over);
  }

  Input::InjectMousePosition({375, 667});
  Frames();
  // A group that lets the pointer through, a hidden node, a canvas without raycaster: not over.
  auto* group = form.panel->node()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(events->IsPointerOverUI());
  group->blocksRaycasts = true;
  group->SetAlpha(0);  // invisible still catches the pointer, as the shade behind a form does
  EXPECT_TRUE(events->IsPointerOverUI());
  form.panel->node()->SetActive(false);
  EXPECT_FALSE(events->IsPointerOverUI());
  form.panel->node()->SetActive(true);
  form.canvas->node()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_FALSE(events->IsPointerOverUI());
  form.canvas->node()->GetComponent<GraphicRaycaster>()->SetEnabled(true);
  form.canvas->SetEnabled(false);
  EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(PointerTest, FingersAreAskedByTheirIds) {
  Input::SetHandheld(true);
  Input::InjectTouch(3, {150, 150}, TouchPhase::Began);
  Input::InjectTouch(5, {700, 1300}, TouchPhase::Began);
  Frames();
  EXPECT_TRUE(events->IsPointerOverUI(3));
  EXPECT_FALSE(events->IsPointerOverUI(5));
  EXPECT_FALSE(events->IsPointerOverUI(7)) << "a finger that is not down is over nothing";
}

TEST_F(PointerTest, ButtonsClickOnReleaseOverThemselvesOnly) {
  struct Case {
    const char* what;
    glm::vec2 down, up;
    int clicks;
  };
  const Case cases[] = {
      {"press and release inside", {150, 150}, {160, 160}, 1},
      {"on the label over the button", {200, 150}, {200, 150}, 1},
      {"released outside", {150, 150}, {600, 150}, 0},
      {"pressed outside, released inside", {600, 150}, {150, 150}, 0},
      {"released on the panel beside it", {150, 150}, {375, 667}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form.clicks = 0;
    Click(c.down, c.up);
    EXPECT_EQ(form.clicks, c.clicks);
  }

  // Held down: tinted, and no click until the release.
  form.clicks = 0;
  Input::InjectMousePosition({150, 150});
  Input::InjectMouseButton(0, true);
  Frames();
  EXPECT_TRUE(form.button->isPressed());
  EXPECT_EQ(form.button->targetGraphic->tint(), form.button->pressedColor);
  EXPECT_EQ(form.clicks, 0);
  Input::InjectMouseButton(0, false);
  Frames();
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.button->targetGraphic->tint(), form.button->normalColor);

  // Not interactable, itself or through a group: no click, the disabled tint.
  for (int way = 0; way < 2; ++way) {
    form.clicks = 0;
    CanvasGroup* group = nullptr;
    if (way == 0) form.button->interactable = false;
    else (group = form.canvas->node()->AddComponent<CanvasGroup>())->interactable = false;
    Click({150, 150}, {150, 150});
    EXPECT_EQ(form.clicks, 0);
    EXPECT_EQ(form.button->targetGraphic->tint(), form.button->disabledColor);
    form.button->interactable = true;
    if (group) scene.Destroy(group);
    Frames();
  }
  Click({150, 150}, {150, 150});
  EXPECT_EQ(form.clicks, 1);
}

TEST_F(PointerTest, TheTopmostCanvasTakesThePress) {
  // A form on a higher sorting order covers the button.
  Canvas* top = NewCanvas("Top");
  top->sortingOrder = 5;
  RectTransform* shade = NewRect(top->node(), "Shade", {0, 0}, {0, 0});
  shade->SetAnchorMax({1, 1});
  auto* shadeImage = shade->node()->AddComponent<Image>();
  Frames();
  const auto hits = EventSystem::RaycastAll({150, 150});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().graphic, shadeImage);
  Click({150, 150}, {150, 150});
  EXPECT_EQ(form.clicks, 0);
  top->sortingOrder = -1;
  Click({150, 150}, {150, 150});
  EXPECT_EQ(form.clicks, 1);
}
