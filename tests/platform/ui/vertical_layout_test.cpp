// Vertical layout groups stack their children; a fitted content scrolls in its view.
#include "ui_fixture.h"

using namespace engine;

TEST_F(UiTest, VerticalLayoutStacksChildrenWithPaddingSpacingAndAlignment) {
  Canvas* canvas = NewCanvas();
  // 400 x 600, its top left corner at screen (175, 967).
  RectTransform* list = NewRect(canvas->node(), "List", {400, 600});
  auto* group = list->node()->AddComponent<VerticalLayoutGroup>();
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(NewRect(list->node(), "Row", {200, 50.0f + 10 * i}));
  NewRect(list->node(), "Hidden", {200, 80})->node()->SetActive(false);

  struct Case {
    TextAnchor alignment;
    float x0;        // left edge of each row, screen
    float firstTop;  // top edge of the first row, screen
  };
  // Rows 50, 60, 70 high with 5 between: a 190-high block in a 530-high padded area.
  const Case cases[] = {{TextAnchor::UpperLeft, 175 + 10, 967 - 30},
                        {TextAnchor::MiddleCenter, 175 + 10 + 85, 967 - 30 - 170},
                        {TextAnchor::LowerRight, 175 + 10 + 170, 967 - 30 - 340}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.alignment));
    group->SetChildAlignment(c.alignment);
    Canvas::ForceUpdateCanvases();
    float top = c.firstTop;
    for (RectTransform* r : rows) {
      glm::vec3 corners[4];
      r->GetWorldCorners(corners);
      EXPECT_NEAR(corners[1].x, c.x0, 0.01f);
      EXPECT_NEAR(corners[1].y, top, 0.01f);
      top -= r->height() + 5;
    }
  }
  EXPECT_FLOAT_EQ(group->preferredHeight(), 30 + 40 + 190);

  // Controlling widths: every row takes the padded width.
  group->SetChildControlWidth(true);
  Canvas::ForceUpdateCanvases();
  for (RectTransform* r : rows) EXPECT_FLOAT_EQ(r->width(), 370);
}

TEST_F(UiTest, AFittedContentScrollsWithinItsViewAndReportsIt) {
  Node* es = scene.CreateNode("EventSystem");
  es->AddComponent<EventSystem>();
  Canvas* canvas = NewCanvas();
  // A 300 x 400 view at the screen's centre (x 225..525, y 467..867), ten 100-high rows.
  RectTransform* view = NewRect(canvas->node(), "Scroll", {300, 400});
  view->node()->AddComponent<Image>();
  RectTransform* content = NewRect(view->node(), "Content", {300, 0}, {0.5f, 1}, {0.5f, 1});
  content->node()->AddComponent<VerticalLayoutGroup>();
  content->node()->AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 10; ++i) NewRect(content->node(), "Row", {300, 100});
  auto* scroll = view->node()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->inertia = false;
  std::vector<float> reported;
  scroll->AddValueChangedListener([&](glm::vec2 p) { reported.push_back(p.y); });
  Frames();
  EXPECT_FLOAT_EQ(content->height(), 1000);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";

  // Drag upwards by 150 px: the content follows and the position is reported.
  reported.clear();
  Input::InjectMousePosition({375, 600});
  Input::InjectMouseButton(0, true);
  Frames();
  for (float y = 600; y <= 750; y += 30) {
    Input::InjectMousePosition({375, y});
    Frames();
  }
  Input::InjectMouseButton(0, false);
  Frames();
  EXPECT_NEAR(content->anchoredPosition().y, 150, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150.0f / 600, 1e-4f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 0.75f, 1e-4f);

  // Far past the end: the content stops at its bottom.
  Input::InjectMousePosition({375, 500});
  Input::InjectMouseButton(0, true);
  Frames();
  Input::InjectMousePosition({375, 1300});
  Frames();
  Input::InjectMouseButton(0, false);
  Frames();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 0.01f);

  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}
