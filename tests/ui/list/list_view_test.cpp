// The list views on a headless canvas: rows are bound in data order, re-bound from the pool when the
// data changes, and a virtualised list keeps nodes only for the rows it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/loop.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/log_capture.h"
#include "ui/list/LayoutView.h"
#include "ui/list/ListView.h"
#include "ui/list/ListView_Child.h"

namespace {

// A row that counts what the view and the pool do to it.
class TestRow : public ListView_Child<int> {
  // The macros here and the registration after the class give the component a type name, which
  // sets the test row apart from the rows of the game.
  TIDY_COMPONENT("Tests.TestRow")
  TIDY_TYPE_NAME("Tests.TestRow")

 public:
  int fills = 0, reuses = 0, recycles = 0;
  // The value is kept in info, where Shown() reads it back. The count of fills lets a test prove
  // that a scroll bound nothing: the sum over the live rows must stay the same.
  void RefreshInfo(int value) override {
    info = value;
    ++fills;
  }
  void ReuseNode() override { ++reuses; }
  void RecycleNode() override { ++recycles; }
};
TIDY_REGISTER_COMPONENT(TestRow)

class ListViewTest : public ::testing::Test {
 protected:
  // The scene, the backend and the loop are members, so they already exist when this body runs.
  // The screen gets its size before the canvas and its scaler are added, so that they start from
  // 750 x 1334 and not from a size an earlier test left behind.
  ListViewTest() {
    engine::Time::ResetForTests();
    engine::Screen::ResetForTests(750, 1334);
    canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
  }
  ~ListViewTest() override { engine::Screen::ResetForTests(); }

  // Both anchors are the same point, so the size delta is the size of the rectangle itself. With
  // anchors apart it would be added to the span between them, and the row arithmetic in the tests
  // would no longer hold.
  engine::RectTransform* Rect(engine::Node* parent, const char* name, glm::vec2 size, glm::vec2 anchor, glm::vec2 pivot) {
    engine::Node* n = scene.CreateNode(name, parent);
    auto* r = n->AddComponent<engine::RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    return r;
  }
  // A 600 x 100 row template (inactive, as templates in panels are) under `parent`.
  TestRow* RowTemplate(engine::Node* parent) {
    engine::RectTransform* r = Rect(parent, "row", {600, 100}, {0.5f, 0.5f}, {0.5f, 0.5f});
    r->node()->SetActive(false);
    return r->node()->AddComponent<TestRow>();
  }
  // The rows currently shown, in child order, as the data they show.
  static std::vector<int> Shown(engine::RectTransform* content) {
    std::vector<int> out;
    // Children without a TestRow and inactive ones are skipped, so a row node that waits switched
    // off under the content does not count as shown.
    for (std::size_t i = 0; i < content->node()->childCount(); ++i) {
      engine::Node* child = content->node()->child(i);
      if (auto* row = child->GetComponent<TestRow>(); row && child->activeSelf()) out.push_back(row->info);
    }
    return out;
  }
  // Every row node the view's pool ever made (handed out or waiting).
  template <class View>
  static std::size_t Made(const View& view) {
    // Waiting nodes plus nodes handed out. With three made in advance and four items shown this is
    // 0 + 4; after a change to two items it is 2 + 2, still four.
    return view.NodePool()->PoolCount() + view.NodePool()->GetCount();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Step(1.0 / 60.0);
  }

  engine::Scene scene;
  engine::HeadlessBackend backend;
  // Must stay below the scene and the backend: members are built in the order of declaration, and
  // the loop takes both.
  engine::FrameLoop loop{scene, &backend};
  engine::Node* canvas = nullptr;
};

using Layout = LayoutView<int, TestRow>;
using List = ListView<int, TestRow>;

TEST_F(ListViewTest, ALayoutViewBindsRowsInDataOrderAndRebindsThemFromItsPool) {
  engine::RectTransform* content = Rect(canvas, "Content", {600, 800}, {0.5f, 0.5f}, {0.5f, 1.0f});
  content->node()->AddComponent<engine::VerticalLayoutGroup>();
  TestRow* templ = RowTemplate(canvas);
  std::vector<TestRow*> recycled;
  ViewInfo<int, TestRow> info(ListViewDir::Vertical);
  // Set before the info is passed to the view. The captured vector is declared ahead of the view
  // and so outlives it.
  info.recycleAction = [&](TestRow* row) { recycled.push_back(row); };
  Layout view(content, templ, info, 3);
  EXPECT_EQ(Made(view), 3u) << "the ready rows wait in the pool";
  EXPECT_TRUE(Shown(content).empty());

  std::vector<int> data{10, 20, 30, 40};
  view.SetData(data);
  EXPECT_EQ(Shown(content), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(Made(view), 4u) << "one node beyond the three made in advance";
  EXPECT_FALSE(templ->node()->activeSelf());

  // New data: the old rows go back (told first), the new ones come from the same nodes.
  std::vector<TestRow*> before;
  // Notes which components served the first data, so that the loop further down can prove that the
  // second data got two of the same four and no new ones.
  for (const auto& item : view.Items()) before.push_back(item.component.Get());
  std::vector<int> fewer{7, 8};
  view.SetData(fewer);
  EXPECT_EQ(Shown(content), (std::vector<int>{7, 8}));
  // All four old rows are returned, although two are needed again at once: new data means a full
  // return and a fresh hand-out, not a patch of the rows in place.
  EXPECT_EQ(recycled.size(), 4u);
  EXPECT_EQ(Made(view), 4u) << "nothing new is made and nothing is destroyed";
  for (const auto& item : view.Items()) {
    EXPECT_NE(std::find(before.begin(), before.end(), item.component.Get()), before.end());
    EXPECT_GE(item.component->recycles, 1);
    // Handed out once for the first data and once more for the second.
    EXPECT_GE(item.component->reuses, 2);
  }

  std::vector<int> none;
  view.SetData(none);
  EXPECT_TRUE(Shown(content).empty());
  EXPECT_EQ(view.NodePool()->GetCount(), 0u);
}

TEST_F(ListViewTest, RefreshWritesIntoTheCallersListAndSelectionReportsItsChanges) {
  engine::RectTransform* content = Rect(canvas, "Content", {600, 800}, {0.5f, 0.5f}, {0.5f, 1.0f});
  ViewInfo<int, TestRow> info(ListViewDir::Vertical);
  std::vector<std::string> journal;
  // An entry reads "on index=data". The data comes from the row itself, so the journal also shows
  // what the row was bound to at the moment of the call.
  info.select_setterAction = [&](TestRow* row, bool on, int i) {
    journal.push_back((on ? "on " : "off ") + std::to_string(i) + "=" + std::to_string(row->info));
  };
  info.select_cbAction = [&](const int& data, int i) { journal.push_back("cb " + std::to_string(i) + "=" + std::to_string(data)); };
  Layout view(content, RowTemplate(canvas), info, 0);
  std::vector<int> data{1, 2, 3};
  view.SetData(data);

  view.Refresh_Item(1, 22);
  EXPECT_EQ(data[1], 22) << "the view refers to the caller's list";
  EXPECT_EQ(Shown(content), (std::vector<int>{1, 22, 3}));

  view.Select_Item(0);
  view.Select_Item(0);  // already selected: nothing
  view.Select_Item(2);
  // The first selection gives "on" and "cb", the repeated one nothing. The move to index 2
  // switches the old row off before the new one goes on, and the callback comes last.
  EXPECT_EQ(journal, (std::vector<std::string>{"on 0=1", "cb 0=1", "off 0=1", "on 2=3", "cb 2=3"}));
  EXPECT_EQ(view.selected_index(), 2);
  ASSERT_NE(view.selected_data(), nullptr);
  EXPECT_EQ(*view.selected_data(), 3);

  LogCapture logs;
  // Emptied here so that the check below sees only what the two bad calls add.
  journal.clear();
  view.Refresh_Item(5, 0);
  view.Select_Item(7);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "invalid index:5"));
  EXPECT_TRUE(logs.Contains(engine::log::Level::Warning, "index:7 is out of range[0,2]"));
  EXPECT_EQ(view.selected_index(), 2) << "a bad index changes nothing";
  EXPECT_TRUE(journal.empty());

  std::vector<int> other{9};
  view.SetData(other);
  EXPECT_EQ(view.selected_index(), -1);
  // The entry still says 3 and not 9: the old row is switched off while it holds its old data,
  // before the new list is bound.
  EXPECT_EQ(journal, (std::vector<std::string>{"off 2=3"})) << "cleared without telling the selection callback";
}

// A 600 x 450 scroll area (four and a half rows of 100) with its content anchored at the top.
class VirtualListTest : public ListViewTest {
 protected:
  void SetUp() override {
    engine::RectTransform* area = Rect(canvas, "Scroll", {600, 450}, {0.5f, 0.5f}, {0.5f, 0.5f});
    scroll = area->node()->AddComponent<engine::ScrollRect>();
    // Starts with no height, since SetData sizes it. Anchor and pivot are at the top, so an
    // anchored y of 0 shows the first row, and a larger y moves the content up towards later rows.
    content = Rect(area->node(), "Content", {600, 0}, {0.5f, 1.0f}, {0.5f, 1.0f});
    scroll->content = content;
    // Without inertia the content stays where ScrollBy puts it, and one frame is enough to settle.
    scroll->inertia = false;
    templ = RowTemplate(area->node());
  }
  void ScrollBy(float dy) {
    const glm::vec2 a = content->anchoredPosition();
    content->SetAnchoredPosition({a.x, a.y + dy});
    Frames(1);  // the scroll area tells the list in its frame step
  }
  // Items() has an entry for each data item, but the component is null while the row is outside
  // the window. That is why Items()[3] is data row 3 whatever the scroll position.
  std::vector<int> Indices(const List& view) const {
    std::vector<int> out;
    for (const auto& item : view.Items())
      if (item.component.Get()) out.push_back(item.index);
    return out;
  }

  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  TestRow* templ = nullptr;
};

TEST_F(VirtualListTest, OnlyTheRowsInTheWindowHaveNodesAndSmallScrollsTouchNone) {
  List view(scroll, templ, ViewInfo<int, TestRow>(ListViewDir::Vertical), 4);
  std::vector<int> data{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  view.SetData(data, true);
  EXPECT_FLOAT_EQ(content->rect().height, 1000.0f);
  EXPECT_EQ(Indices(view), (std::vector<int>{0, 1, 2, 3, 4})) << "the half-visible fifth row included";
  EXPECT_EQ(Made(view), 5u) << "one node beyond the four made in advance";
  const auto& first = view.Items()[0];
  // Rows are 100 high with a centred pivot, so row 0 sits at -50 and row 3 at -350, measured from
  // the top of the content.
  EXPECT_FLOAT_EQ(first.position.y, -50.0f);
  EXPECT_FLOAT_EQ(first.component->node()->localPosition().y, -50.0f);
  EXPECT_FLOAT_EQ(view.Items()[3].component->node()->localPosition().y, -350.0f);

  int fills = 0;
  for (const auto& item : view.Items())
    if (item.component.Get()) fills += item.component->fills;
  // The window now covers 30 to 480. Row 0 ends at 100 and row 4 starts at 400, so the same five
  // rows remain.
  ScrollBy(30);  // no row enters or leaves
  int after = 0;
  for (const auto& item : view.Items())
    if (item.component.Get()) after += item.component->fills;
  EXPECT_EQ(Indices(view), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(after, fills) << "no row node was touched";

  // At 60 the window reaches 510, just past the start of row 5 at 500, while row 0 still shows its
  // last 40.
  ScrollBy(30);  // the sixth row peeks in at the bottom
  EXPECT_EQ(Indices(view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // At 120 the window covers 120 to 570, so row 0, which ends at 100, is out.
  ScrollBy(60);  // the first row has left at the top
  EXPECT_EQ(Indices(view), (std::vector<int>{1, 2, 3, 4, 5}));
  // The furthest offset is 1000 - 450 = 550, where row 5 is cut in half and row 9 ends at the
  // bottom edge.
  ScrollBy(10000);  // past the end: held at the last rows
  EXPECT_EQ(Indices(view), (std::vector<int>{5, 6, 7, 8, 9}));
  // No window so far held more than six rows, so the jump to the end had to be served from nodes
  // already made.
  EXPECT_LE(Made(view), 6u);

  view.Scroll_to_top();
  EXPECT_EQ(Indices(view), (std::vector<int>{0, 1, 2, 3, 4}));
  // Row 3 starts at 300, which is within the limit of 550, so it can stand at the top. Row 2 ends
  // exactly on that edge; row 1 is clearly above it.
  view.Scroll_to(3);
  EXPECT_NE(view.Items()[3].component.Get(), nullptr);
  EXPECT_EQ(view.Items()[1].component.Get(), nullptr) << "the row stands at the top of the window";
  view.Scroll_to_end();
  EXPECT_EQ(Indices(view).back(), 9);
}

TEST_F(VirtualListTest, ShortAndEmptyListsAndUnevenGrids) {
  List view(scroll, templ, ViewInfo<int, TestRow>(ListViewDir::Vertical), 0);
  std::vector<int> two{1, 2};
  view.SetData(two, true);
  EXPECT_EQ(Indices(view), (std::vector<int>{0, 1})) << "a list shorter than its view shows whole";
  // Two rows need only 200, but the content is never made shorter than the 450 of its view.
  EXPECT_FLOAT_EQ(content->rect().height, 450.0f);

  std::vector<int> none;
  view.SetData(none);
  EXPECT_TRUE(Indices(view).empty());
  EXPECT_EQ(view.NodePool()->GetCount(), 0u) << "every row node is back in the pool";
  EXPECT_FLOAT_EQ(content->rect().height, 450.0f);

  // Two a line: five items need three lines, the last one half full.
  engine::RectTransform* area2 = Rect(canvas, "Scroll2", {600, 200}, {0.5f, 0.5f}, {0.5f, 0.5f});
  auto* scroll2 = area2->node()->AddComponent<engine::ScrollRect>();
  scroll2->content = Rect(area2->node(), "Content", {600, 0}, {0.5f, 1.0f}, {0.5f, 1.0f});
  engine::RectTransform* half = Rect(area2->node(), "cell", {300, 100}, {0.5f, 0.5f}, {0.5f, 0.5f});
  half->node()->SetActive(false);
  // The 2 is the number of items a line; two cells of 300 fill the width of 600. Five items round
  // up to three lines, 300 high. The view is 200 high, so the last line is out of sight until the
  // list is scrolled by 100.
  List grid(scroll2, half->node()->AddComponent<TestRow>(), ViewInfo<int, TestRow>(ListViewDir::Vertical, 2), 0);
  std::vector<int> five{1, 2, 3, 4, 5};
  grid.SetData(five, true);
  EXPECT_FLOAT_EQ(scroll2->content->rect().height, 300.0f);
  grid.Scroll_to_end();
  EXPECT_NE(grid.Items().back().component.Get(), nullptr) << "the last, lone item can be scrolled to";
}

TEST_F(VirtualListTest, AScrollAreaWithoutContentIsReportedAndStaysEmpty) {
  scroll->content = nullptr;
  // Capturing starts before the view is made, because its constructor is what reports the missing
  // content.
  LogCapture logs;
  List view(scroll, templ, ViewInfo<int, TestRow>(ListViewDir::Vertical), 2);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "ScrollRect 节点没有设置要放置的子节点"));
  std::vector<int> data{1, 2, 3};
  view.SetData(data);
  EXPECT_TRUE(Indices(view).empty());
}

}  // namespace
