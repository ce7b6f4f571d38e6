// A canvas is laid out again only when something its layout reads has changed: every kind of
// change shows in the hit test at once and in the next frame's layout, never a stale one.
#include <functional>

#include "ui_fixture.h"

using namespace engine;

namespace {

// Where the last layout left a rectangle on an overlay canvas (world units are pixels), read from
// its node as it stands: nothing is brought in line first.
Rect LaidOut(RectTransform* r) {
  // The rectangle is relative to the node's origin, so two opposite corners are enough to find it
  // on screen as long as the node is not rotated.
  const Rect local = r->rect();
  const glm::vec3 lo = r->node()->TransformPoint({local.xMin(), local.yMin(), 0});
  const glm::vec3 hi = r->node()->TransformPoint({local.xMax(), local.yMax(), 0});
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

// Change's functions take the fixture, and the fixture's parameter type contains Change, so one of
// the two has to be declared ahead.
class MarkedLayoutTest;

// A change, a screen point whose hit it may flip, and where the next layout must leave a rectangle.
struct Change {
  const char* what;
  std::function<void(MarkedLayoutTest&)> change;
  std::function<glm::vec2(MarkedLayoutTest&)> point;  // nullptr: no point to look at
  // Whether the point is expected to hit something before and after the change; not read when
  // there is no point.
  bool before, after;
  std::function<RectTransform*(MarkedLayoutTest&)> watched;
  // Called after the change and its frames, so it may use the live state as well as the heights
  // stored by SetUp.
  std::function<Rect(MarkedLayoutTest&)> want;
  bool atOnce = true;  // false: the change takes effect at the end of the frame (a destruction), after its layout
};

// GoogleTest finds this by its name and prints the description of a failing change instead of its
// raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.what; }

// Each change is looked at twice: by the hit test right after it (input code asks before the frame's
// layout), and by the next frame's layout before any hit test.
class MarkedLayoutTest : public UiTest, public ::testing::WithParamInterface<std::tuple<Change, bool>> {
 protected:
  void SetUp() override {
    events = scene.CreateNode("EventSystem")->AddComponent<EventSystem>();
    canvas = NewCanvas();
    Node* root = canvas->node();
    // A 200 x 200 panel at the centre: screen 275..475 x 567..767.
    panel = NewRect(root, "Panel", {200, 200});
    // The image is what the pointer hits; a bare rectangle would give the hit tests nothing to
    // find.
    panel->node()->AddComponent<Image>();
    // A list at the top left, 300 wide: rows stacked by a group, its height fitted to them. Row1 is as
    // tall as its text, Row2 keeps its 100.
    list = NewRect(root, "List", {300, 0}, {0, 1}, {0, 1});
    // The rows have no image of their own. Points over them hit this one, so they tell whether the
    // list's height is up to date.
    list->node()->AddComponent<Image>();
    group = list->node()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(true);
    list->node()->AddComponent<ContentSizeFitter>();
    for (const char* name : {"Row1", "Row2"}) rows.push_back(NewRect(list->node(), name, {300, 100}));
    rows[0]->node()->AddComponent<Text>()->SetText("one line");
    // A label at the bottom left, 400 wide, as tall as its text, that catches the pointer.
    label = NewRect(root, "Label", {400, 0}, {0, 0}, {0, 0});
    labelText = label->node()->AddComponent<Text>();
    labelText->raycastTarget = true;
    labelText->SetText("short");
    label->node()->AddComponent<ContentSizeFitter>();
    Frames(2);
    // Text heights depend on the font, so they are measured from the settled layout and the
    // table's points and rectangles are built from them. They keep the old values while a change
    // alters the live rectangles.
    rowHeight = rows[0]->rect().height;
    listHeight = rowHeight + 100;
    labelHeight = label->rect().height;
  }

 public:
  using UiTest::Frames;
  using UiTest::NewRect;
  using UiTest::scene;

  // What the pointer asks (EventSystem::IsPointerOverUI) at a point.
  static bool Over(glm::vec2 p) { return !EventSystem::RaycastAll(p).empty(); }

  // Public, like the names above, because the table's lambdas are not members and reach the
  // fixture from outside.
  EventSystem* events = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* list = nullptr;
  VerticalLayoutGroup* group = nullptr;
  std::vector<RectTransform*> rows;
  RectTransform* label = nullptr;
  Text* labelText = nullptr;
  float rowHeight = 0, listHeight = 0, labelHeight = 0;
};

using T = MarkedLayoutTest;

// With hitTestFirst, the hit test right after the change has to bring the layout in line itself.
// Without it, nothing asks between the change and the frame, so the frame's own layout has to
// notice.
TEST_P(MarkedLayoutTest, ShowsInTheHitTestAtOnceAndInTheNextLayout) {
  const auto& [c, hitTestFirst] = GetParam();
  // These guard the table's arithmetic: with a text height of zero, points meant to lie inside or
  // outside a row would lose their meaning.
  ASSERT_GT(rowHeight, 10.0f);
  ASSERT_NEAR(list->rect().height, listHeight, 0.01f);
  ASSERT_GT(labelHeight, 10.0f);
  const bool probe = c.point != nullptr;
  const glm::vec2 point = probe ? c.point(*this) : glm::vec2(0.0f);
  if (probe) {
    // Proves the starting state, so that a later hit or miss can be put down to the change.
    ASSERT_EQ(Over(point), c.before) << "before the change";
  }
  c.change(*this);
  if (probe && hitTestFirst) {
    // A destroyed node is still there until the frame ends, so the old answer is the right one
    // here.
    EXPECT_EQ(Over(point), c.atOnce ? c.after : c.before) << "the hit test right after the change";
  }
  // A destruction takes effect after the first frame's layout; only the second lays out without
  // the node.
  Frames(c.atOnce ? 1 : 2);
  const Rect got = LaidOut(c.watched(*this)), want = c.want(*this);
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
  if (probe) {
    EXPECT_EQ(Over(point), c.after) << "the hit test a frame later";
  }
}

const char* const kLongText = "many words that take more than one line, wrapped at four hundred units, and more";

// The lambdas capture nothing and get the fixture as an argument, since this table exists before
// any fixture does. Points are chosen where the old and the new layout differ, or where a stale
// one would give itself away.
const Change kChanges[] = {
    Change{"anchored position",
           [](T& t) {
             t.panel->SetAnchoredPosition({200, 0});
           },
           [](T&) {
             return glm::vec2{560, 667};
           },
           false, true, [](T& t) { return t.panel; },
           [](T&) {
             return Rect{475, 567, 200, 200};
           }},
    Change{"size",
           [](T& t) {
             t.panel->SetSizeDelta({300, 200});
           },
           [](T&) {
             // The panel grows about its central pivot to 225..525, so x = 500 lies beyond the old
             // edge at 475.
             return glm::vec2{500, 667};
           },
           false, true, [](T& t) { return t.panel; },
           [](T&) {
             return Rect{225, 567, 300, 200};
           }},
    Change{"anchors",
           [](T& t) {
             t.panel->SetAnchors({0, 0}, {1, 1});
           },
           [](T&) {
             return glm::vec2{100, 300};
           },
           false, true, [](T& t) { return t.panel; },
           [](T&) {
             // The size delta of 200 now adds to the stretched parent: 750 + 200 wide and 1334 +
             // 200 high, reaching 100 past each edge.
             return Rect{-100, -100, 950, 1534};
           }},
    Change{"pivot",
           [](T& t) {
             t.panel->SetPivot({0, 0});
           },
           [](T&) {
             return glm::vec2{560, 800};
           },
           false, true, [](T& t) { return t.panel; },
           [](T&) {
             // The anchored position stays at the centre of the screen, (375, 667), and the
             // panel's lower left corner moves onto it.
             return Rect{375, 667, 200, 200};
           }},
    Change{"a direct move of the node",
           [](T& t) {
             t.panel->node()->SetLocalPosition({0, -400, 0});
           },
           [](T&) {
             return glm::vec2{375, 300};
           },
           false, true, [](T& t) { return t.panel; },
           [](T&) {
             // The centre drops from 667 to 267, so the panel spans 167..367 in height.
             return Rect{275, 167, 200, 200};
           }},
    Change{"deactivating a node", [](T& t) { t.panel->node()->SetActive(false); },
           [](T&) {
             return glm::vec2{375, 667};
           },
           true, false, [](T& t) { return t.list; },
           [](T& t) {
             // The panel is switched off, so the list is watched instead: it must stay where it
             // was.
             return Rect{0, 1334 - t.listHeight, 300, t.listHeight};
           }},
    Change{"a text that grows its fitter", [](T& t) { t.labelText->SetText(kLongText); },
           [](T& t) {
             return glm::vec2{200, t.labelHeight + 20};
           },
           false, true, [](T& t) { return t.label; },
           [](T& t) {
             // The height comes from the label itself; that it grew is shown by the point, 20
             // above the old top.
             return Rect{0, 0, 400, t.label->rect().height};
           }},
    Change{"a bigger font in a fitted label", [](T& t) { t.labelText->SetFontSize(80); },
           [](T& t) {
             return glm::vec2{10, t.labelHeight + 20};
           },
           false, true, [](T& t) { return t.label; },
           [](T& t) {
             return Rect{0, 0, 400, t.label->rect().height};
           }},
    Change{"a fitter switched on again",
           [](T& t) {
             auto* fitter = t.label->node()->GetComponent<ContentSizeFitter>();
             fitter->SetEnabled(false);
             t.label->SetSizeDelta({400, 500});
             // This frame lays the label out at 500 with the fitter off. A stale layout would
             // therefore still hit at y = 400, which is why the point is expected to miss both
             // before and after.
             t.Frames();
             fitter->SetEnabled(true);
           },
           [](T&) {
             return glm::vec2{10, 400};
           },
           false, false, [](T& t) { return t.label; },
           [](T& t) {
             return Rect{0, 0, 400, t.labelHeight};
           }},
    Change{"a row of a group deactivated", [](T& t) { t.rows[1]->node()->SetActive(false); },
           [](T& t) {
             // The middle of Row2, which takes the 100 below Row1. Once it is off, the list ends
             // at Row1's lower edge.
             return glm::vec2{10, 1334 - t.rowHeight - 50};
           },
           true, false, [](T& t) { return t.list; },
           [](T& t) {
             return Rect{0, 1334 - t.rowHeight, 300, t.rowHeight};
           }},
    Change{"a row of a group destroyed", [](T& t) { t.scene.Destroy(t.rows[1]->node()); },
           [](T& t) {
             return glm::vec2{10, 1334 - t.rowHeight - 50};
           },
           true, false, [](T& t) { return t.list; },
           [](T& t) {
             return Rect{0, 1334 - t.rowHeight, 300, t.rowHeight};
           },
           false},
    Change{"a row added to a group",
           [](T& t) {
             t.NewRect(t.list->node(), "Row3", {300, 50});
           },
           [](T& t) {
             // Halfway into the new row's 50, just below the list's old lower edge.
             return glm::vec2{10, 1334 - t.listHeight - 25};
           },
           false, true, [](T& t) { return t.list; },
           [](T& t) {
             return Rect{0, 1334 - t.listHeight - 50, 300, t.listHeight + 50};
           }},
    Change{"the rows' order", [](T& t) { t.rows[1]->node()->SetAsFirstSibling(); }, nullptr, false, false,
           [](T& t) { return t.rows[0]; },
           [](T& t) {
             // Row1 now lies under Row2's 100, with its lower edge on the list's. The list keeps
             // its size, so no point would change its answer.
             return Rect{0, 1334 - t.listHeight, 300, t.rowHeight};
           }},
    Change{"the group's spacing", [](T& t) { t.group->SetSpacing(40); },
           [](T& t) {
             return glm::vec2{10, 1334 - t.listHeight - 20};
           },
           false, true, [](T& t) { return t.list; },
           [](T& t) {
             // Two rows have one gap between them, so the list grows by 40 once.
             return Rect{0, 1334 - t.listHeight - 40, 300, t.listHeight + 40};
           }},
    Change{"a grouped row moved directly goes back",
           [](T& t) {
             t.rows[1]->node()->SetLocalPosition({500, -300, 0});
           },
           nullptr, false, false, [](T& t) { return t.rows[1]; },
           [](T& t) {
             // The group decides where its rows sit: the next layout puts Row2 back at the bottom
             // of the list.
             return Rect{0, 1334 - t.listHeight, 300, 100};
           }},
    Change{"reparented into the list", [](T& t) { t.panel->node()->SetParent(t.list->node(), false); },
           [](T& t) {
             return glm::vec2{10, 1334 - t.listHeight - 100};
           },
           false, true, [](T& t) { return t.panel; },
           [](T& t) {
             // The panel becomes the last row, against the left edge below Row2, and keeps its 200
             // x 200.
             return Rect{0, 1334 - t.listHeight - 200, 200, 200};
           }},
    Change{"the screen's size", [](T&) { Screen::SetResolution(1500, 2668, false); },
           [](T&) {
             return glm::vec2{900, 1300};
           },
           false, true, [](T& t) { return t.panel; },
           [](T&) {
             // Twice the screen in both directions doubles the canvas scale: the panel becomes 400
             // x 400 around the new centre, (750, 1334).
             return Rect{550, 1134, 400, 400};
           }},
    Change{"the safe area",
           [](T& t) {
             t.panel->node()->AddComponent<SafeAreaFitter>();
             // The fitter gets a frame of its own first, so that the insets are the only thing
             // left to react to.
             t.Frames();
             Screen::SetSafeAreaInsets({100, 0, 0, 0});
           },
           [](T&) {
             return glm::vec2{375, 1250};
           },
           false, false, [](T& t) { return t.panel; },
           [](T&) {
             // The wanted rectangle ends at 100 + 1134 = 1234, so the point at 1250 misses; a
             // panel still filling the whole screen would be hit there.
             return Rect{0, 100, 750, 1134};
           }},
    Change{"a group that lets the pointer through",
           [](T& t) { t.panel->node()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
           [](T&) {
             return glm::vec2{375, 667};
           },
           true, false, [](T& t) { return t.panel; },
           [](T&) {
             // Nothing moves: only the answer of the hit test changes.
             return Rect{275, 567, 200, 200};
           }}};

// Nineteen changes, each with hitTestFirst off and on, make 38 tests.
INSTANTIATE_TEST_SUITE_P(Changes, MarkedLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::Bool()));
