/*
 * Works out a position for each item up front, then binds row nodes to the index range that meets
 * the view. The constructor measures the area and the row template and fixes the content's size
 * across the scroll axis; SetData sets the size along it, fills the positions and resets the
 * range. From then on On_Scrolling, called by the scroll listener and the Scroll_to methods, turns
 * the content's y into a first and last index, and Render recycles and takes rows to match.
 * Base-class items hold the link between datum and row.
 */
#pragma once
// A virtualised list in a scroll area: the view places every row itself and keeps row nodes only for
// the rows that intersect the visible window, partly visible ones at either edge included. Each
// scroll step recomputes that window; rows are taken and given back only when its first or last row
// changes.
//
//   list = std::make_unique<ListView<AchievementInfo*, UIAchievement_Child>>(scroll, child, info, 4);
//   list->SetData(achievements, true);   // from the top
//
// Vertical lists are virtualised; a horizontal list shows every row (no panel needs more).
// The content should sit straight in the scroll area's node: positions are in its local space.
#include <algorithm>
#include <vector>

#include "ui/list/LayoutUtil.h"
#include "ui/list/LayoutView.h"

template <class T, class K>
class ListView : public LayoutView<T, K> {
  using Base = LayoutView<T, K>;
  using typename Base::ItemType;

 public:
  ListView(engine::ScrollRect* scroll, K* rowTemplate, const ViewInfo<T, K>& info, int defaultCount)
      : Base(scroll ? scroll->content : nullptr, rowTemplate, info, defaultCount), scrollView(scroll) {
    this->logName = "ListView";
    if (!scroll || !scroll->content) {
      this->ErrLog("ScrollRect 节点没有设置要放置的子节点");
      return;
    }
    engine::RectTransform* area = scroll->node()->GetOrAddComponent<engine::RectTransform>();
    // The rebuild comes before the measuring, so that rect() gives the laid-out size and not one
    // from before the layout ran.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(area);
    const engine::Rect r = area->rect();
    width = r.width;
    height = r.height;
    if (rowTemplate) {
      auto* rowRect = rowTemplate->node()->template GetOrAddComponent<engine::RectTransform>();
      item_Width = rowRect->width();
      item_Height = rowRect->height();
      offset_x = rowRect->pivot().x * item_Width;
      offset_y = item_Height * (1.0f - rowRect->pivot().y);
    }
    // The base's copy and not `info`: the base raises a col_row below 1 to 1, and SetData divides
    // by it.
    const ViewInfo<T, K>& v = this->viewInfo;
    engine::RectTransform* content = scroll->content;
    const float lanes = static_cast<float>(v.col_row);
    if (v.dir == ListViewDir::Vertical) {
      // Each lane brings a gap and the last one has none, hence one gap less: margins of 10, three
      // lanes of 100 and gaps of 5 give 10 + 3 * 105 - 5 + 10 = 330.
      const float cross = v.left + lanes * (item_Width + v.gap_x) - v.gap_x + v.right;
      width = std::max(width, cross);
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, cross);
      // From the content's pivot to its own left edge: its rows line up with it even when the
      // area is wider than the rows.
      contentOffset_x = content->pivot().x * cross;
    } else {
      const float cross = v.top + lanes * (item_Height + v.gap_y) - v.gap_y + v.bottom;
      height = std::max(height, cross);
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, cross);
      contentOffset_y = cross * (1.0f - content->pivot().y);
    }
    scrollOffset_x = area->pivot().x * width;
    // From the area's pivot up to its top edge, taken after `height` may have grown above.
    scrollOffset_y = height * (1.0f - area->pivot().y);
    scroll->horizontal = v.dir == ListViewDir::Horizontal;
    scroll->vertical = v.dir == ListViewDir::Vertical;
    area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    area->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // The listener holds a bare `this`, so the destructor has to remove it.
    listenerId = scroll->AddValueChangedListener([this](glm::vec2) { On_Scrolling(); });
    // Set last: after an early return above, SetData still takes the list but places no rows.
    usable = true;
  }

  ~ListView() override {
    if (engine::ScrollRect* scroll = scrollView.Get(); scroll && listenerId) scroll->RemoveValueChangedListener(listenerId);
  }

  void SetData(std::vector<T>& list) override { SetData(list, false); }
  void SetData(std::vector<T>& list, bool scrollToFirst) {
    this->TakeData(list);
    engine::ScrollRect* scroll = scrollView.Get();
    if (!usable || !scroll) return;
    engine::RectTransform* content = scroll->content;
    const ViewInfo<T, K>& v = this->viewInfo;
    const int n = static_cast<int>(this->items.size());
    if (n == 0) {
      // An empty list shrinks the content to the area, leaving nothing to scroll.
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
      contentOffset_x = width * content->pivot().x;
      contentOffset_y = height * (1.0f - content->pivot().y);
    } else if (v.dir == ListViewDir::Vertical) {
      // A last line that is only partly filled still takes a whole line.
      const int lines = (n + v.col_row - 1) / v.col_row;
      // Five items in two columns make (5 + 2 - 1) / 2 = 3 lines; with rows of 100, gaps of 10 and
      // margins of 20 that needs 40 + 300 + 20 = 360.
      const float need = v.top + v.bottom + static_cast<float>(lines) * item_Height + static_cast<float>(lines - 1) * v.gap_y;
      // Never less than the area, which keeps minY <= maxY in the scroll range used by
      // On_Scrolling and Scroll_to.
      contentHeight = std::max(height, need);
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, contentHeight);
      contentOffset_y = contentHeight * (1.0f - content->pivot().y);
    } else {
      const int columns = (n + v.col_row - 1) / v.col_row;
      const float need = v.left + v.right + static_cast<float>(columns) * item_Width + static_cast<float>(columns - 1) * v.gap_x;
      const float contentWidth = std::max(width, need);
      content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, contentWidth);
      contentOffset_x = contentWidth * content->pivot().x;
    }
    contentHeight = content->rect().height;
    for (ItemType& item : this->items) {
      const float sx = item_Width + v.gap_x, sy = item_Height + v.gap_y;
      item.position = v.dir == ListViewDir::Vertical
                          ? LayoutUtil::Vertical_Layout(item.index, sx, sy, v.col_row, offset_x, offset_y, contentOffset_x,
                                                        contentOffset_y, v.left, v.top)
                          : LayoutUtil::Horizontal_Layout(item.index, sx, sy, v.col_row, offset_x, offset_y,
                                                          contentOffset_x, contentOffset_y, v.left, v.top);
    }
    // TakeData has recycled the old rows, so the old range must be forgotten too; otherwise an
    // equal new range would return early from On_Scrolling and show nothing.
    _start_index = _stop_index = -1;
    if (scrollToFirst && v.dir == ListViewDir::Vertical) {
      const glm::vec3 p = content->node()->localPosition();
      // Puts the content's top edge on the area's top edge, which is also minY in On_Scrolling.
      content->node()->SetLocalPosition({p.x, scrollOffset_y - contentOffset_y, p.z});
      scroll->SetVerticalNormalizedPosition(1.0f);
    }
    if (n == 0) return;
    if (v.dir == ListViewDir::Vertical) {
      // Called directly because the rows are needed even if the content has not moved.
      On_Scrolling();
    } else {
      _start_index = 0;
      _stop_index = n - 1;
      Render();
    }
  }

  // Recomputes the visible window from the content's position (vertical lists).
  void On_Scrolling() {
    engine::ScrollRect* scroll = scrollView.Get();
    if (!usable || !scroll || this->items.empty() || this->viewInfo.dir != ListViewDir::Vertical) return;
    // The content's y runs from minY (tops aligned) to maxY (bottoms aligned). With an area of 600
    // and scrollOffset_y 300, and a content of 1000 and contentOffset_y 0, that is 300 to 700.
    const float minY = scrollOffset_y - contentOffset_y;
    const float maxY = minY + contentHeight - height;
    float b = scroll->content->node()->localPosition().y;
    // A content dragged past either end counts as resting at that end, so the rows there stay
    // bound.
    b = std::max(b, minY);
    b = std::min(b, maxY);
    // The view's edges in the content's space: in the example above, y = 450 gives a top of 300 -
    // 450 = -150 and a bottom of -750.
    const float viewTop = scrollOffset_y - b;
    const float viewBottom = viewTop - height;
    int start = -1, stop = -1;
    const int n = static_cast<int>(this->items.size());
    // The first row whose bottom edge is not above the view, then the last whose top edge is not
    // below it. With ten rows of 100 stacked from 0 and the view from -150 to -750, row 1 (bottom
    // -200) starts and row 7 (top -700) stops.
    for (int i = 0; i < n && start < 0; ++i)
      if (this->items[static_cast<std::size_t>(i)].position.y - (item_Height - offset_y) <= viewTop) start = i;
    for (int i = n - 1; i >= 0 && stop < 0; --i)
      if (this->items[static_cast<std::size_t>(i)].position.y + offset_y >= viewBottom) stop = i;
    // A view lying wholly within a gap finds the row below it as start and the row above it as
    // stop; that means no row is visible.
    if (start > stop) start = stop = -1;
    if (start == _start_index && stop == _stop_index) return;
    _start_index = start;
    _stop_index = stop;
    Render();
  }

  // Bottom (vertical) or right end (horizontal).
  void Scroll_to_end() {
    if (engine::ScrollRect* scroll = scrollView.Get()) {
      scroll->SetNormalizedPosition(this->viewInfo.dir == ListViewDir::Vertical ? glm::vec2(0.0f, 0.0f) : glm::vec2(1.0f, 1.0f));
      On_Scrolling();
    }
  }
  // Top (vertical) or left end (horizontal).
  void Scroll_to_top() {
    if (engine::ScrollRect* scroll = scrollView.Get()) {
      // One value serves both directions: x = 0 is the left end and y = 1 the top.
      scroll->SetNormalizedPosition(glm::vec2(0.0f, 1.0f));
      On_Scrolling();
    }
  }
  // Brings the row to the top of the view, or as near as the content allows (vertical lists).
  void Scroll_to(int index) {
    engine::ScrollRect* scroll = scrollView.Get();
    if (!usable || !scroll || this->items.empty() || this->viewInfo.dir != ListViewDir::Vertical) return;
    index = std::clamp(index, 0, static_cast<int>(this->items.size()) - 1);
    if (contentHeight <= height) {
      this->Log("no need to scroll");
      return;
    }
    // Remaining inertia would carry the content away from the row just brought up.
    scroll->StopMovement();
    const float minY = scrollOffset_y - contentOffset_y;
    const float maxY = minY + contentHeight - height;
    const float rowTop = this->items[static_cast<std::size_t>(index)].position.y + offset_y;
    // With the range 300 to 700 from On_Scrolling's example, a row top at -300 gives 600, while
    // one at -500 asks for 800 and stops at 700.
    const float b = std::clamp(scrollOffset_y - rowTop, minY, maxY);
    const glm::vec3 p = scroll->content->node()->localPosition();
    scroll->content->node()->SetLocalPosition({p.x, b, p.z});
    On_Scrolling();
  }

  // Both ends of the range are inclusive, and both are -1 while no row is shown.
  int start_index() const { return _start_index; }
  int stop_index() const { return _stop_index; }
  float Width() const { return width; }
  float Height() const { return height; }

 protected:
  void Render() override {
    // Recycling comes first, so the nodes of rows that left can serve the rows that enter in the
    // same pass. A range of -1 to -1 recycles every row.
    for (int i = 0; i < static_cast<int>(this->items.size()); ++i)
      if (i < _start_index || i > _stop_index) this->RecycleItem(this->items[static_cast<std::size_t>(i)]);
    if (_start_index < 0 && _stop_index < 0) return;
    engine::ScrollRect* scroll = scrollView.Get();
    const float lane = scroll ? scroll->content->rect().width - this->viewInfo.left - this->viewInfo.right : item_Width;
    for (int i = _start_index; i <= _stop_index; ++i) {
      ItemType& item = this->items[static_cast<std::size_t>(i)];
      // A row still in range keeps its node and is not filled again.
      K* row = item.component.Get();
      if (!row) {
        row = this->ShowRow(item);
        if (!row) continue;
        // One item a line: the row takes the line's whole width.
        if (this->viewInfo.dir == ListViewDir::Vertical && this->viewInfo.col_row == 1)
          row->node()->template GetOrAddComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(
              engine::RectTransform::Axis::Horizontal, lane);
      }
      // ShowRow leaves x and y as the pooled node had them, so the position has to be set here.
      row->node()->SetLocalPosition({item.position.x, item.position.y, 0.0f});
    }
  }

 private:
  engine::Weak<engine::ScrollRect> scrollView;
  float width = 0, height = 0;
  float item_Width = 0, item_Height = 0;
  // From a row's left and top edges to its pivot; the contentOffset and scrollOffset pairs measure
  // the same for the content and the area.
  float offset_x = 0, offset_y = 0;
  float contentOffset_x = 0, contentOffset_y = 0;
  float scrollOffset_x = 0, scrollOffset_y = 0;
  float contentHeight = 0;
  int _start_index = -1, _stop_index = -1;
  // 0 means no listener was added, and the destructor then removes none.
  int listenerId = 0;
  bool usable = false;
};
