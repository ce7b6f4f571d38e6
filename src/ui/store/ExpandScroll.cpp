/*
 * Keeps a list of groups, each a header cell with child cells that exist only while the group is
 * open. ShowList reads the group sizes from a string, takes headers from one pool and reopens the
 * groups that were open before. Expand and Collapse take child cells from the second pool and give
 * them back, and Relayout then stacks everything from the top. The owner writes the cells'
 * contents through callback, which must be set before ShowList for the first fill to happen. Group
 * and child indices count from 1, and a child index of -1 means the header.
 */
#include "ui/store/ExpandScroll.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/pool/BasePoolComponent.h"
#include "core/text/TextFormat.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(ExpandScroll)

namespace {

// Top-anchored at `y` below the content's top edge; answers the cell's height.
float PlaceAt(engine::Node* cell, float y) {
  // Anchors and pivot both go to the top edge, so a position of -y puts the cell's top exactly y
  // below the content's top, whatever its height. The horizontal anchors and pivot are kept.
  auto* rect = cell->GetOrAddComponent<engine::RectTransform>();
  rect->SetAnchors({rect->anchorMin().x, 1.0f}, {rect->anchorMax().x, 1.0f});
  rect->SetPivot({rect->pivot().x, 1.0f});
  const glm::vec2 p = rect->anchoredPosition();
  rect->SetAnchoredPosition({p.x, -y});
  return rect->height();
}

}  // namespace

void ExpandScroll::Awake() {
  BaseMonBehaviour::Awake();
  EnsurePools();
}

// The owning form may fill the list before this component's own Awake has run.
bool ExpandScroll::EnsurePools() {
  if (headerPool && childPool) return true;
  // A failed setup is remembered, so the error is logged once and not at each ShowList.
  if (poolsFailed) return false;
  if (!content || !cellTemplate || !childTemplate) {
    poolsFailed = true;
    ErrLog("content, cellTemplate or childTemplate is not set; the list stays empty");
    return false;
  }
  // The pools' own objects sit beside the content, so they never count as cells.
  engine::Node* holder = content->node()->parent() ? content->node()->parent() : content->node();
  headerPool = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(cellTemplate, content->node(), holder));
  childPool = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(childTemplate, content->node(), holder));
  return headerPool && childPool;
}

void ExpandScroll::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("content", content);
  v.Field("cellTemplate", cellTemplate);
  v.Field("childTemplate", childTemplate);
  v.Field("spacing", spacing);
  v.Field("childSpacing", childSpacing);
}

void ExpandScroll::Clear() {
  for (Group& g : groups) {
    // Cells go back to their pools before the groups forget them. A cell that has been destroyed
    // meanwhile reads as null and is skipped.
    for (auto& c : g.children)
      if (engine::Node* n = c.Get(); n && childPool) childPool->RecycleNode(n);
    if (engine::Node* n = g.header.Get(); n && headerPool) headerPool->RecycleNode(n);
  }
  groups.clear();
}

void ExpandScroll::ShowList(std::string_view numStr) {
  // Shown again, the groups keep whether they were open.
  std::vector<bool> wasExpanded;
  // Copied before Clear empties the groups. The state is matched by position, so group 2 of the
  // new list takes over from group 2 of the old one.
  for (const Group& g : groups) wasExpanded.push_back(g.expanded);
  Clear();
  if (!EnsurePools()) return;
  std::size_t start = 0;
  // "3|x|2" gives groups of 3, 0 and 2, with a warning for the x. Because the test is <=, an empty
  // string still gives one empty group, and so does a trailing bar.
  while (start <= numStr.size()) {
    const std::size_t bar = std::min(numStr.find('|', start), numStr.size());
    const std::string_view part = numStr.substr(start, bar - start);
    int size = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), size);
    // The end check turns away text such as "3a", where the conversion itself succeeds but stops
    // early.
    if (ec != std::errc() || end != part.data() + part.size() || size < 0) {
      WarnLog(TextFormat::Format("group size \"{0}\" is not a count; the group is empty", part));
      size = 0;
    }
    Group g;
    g.size = size;
    g.expanded = groups.size() < wasExpanded.size() && wasExpanded[groups.size()];
    groups.push_back(std::move(g));
    start = bar + 1;
  }
  for (int i = 1; i <= GroupCount(); ++i) {
    engine::Node* header = headerPool->GetNode(content->node());
    if (!header) continue;
    groups[static_cast<std::size_t>(i) - 1].header = engine::Weak<engine::Node>(header);
    HookHeader(header);
    Fill(i, -1);
    if (IsExpanded(i)) {
      // Expand returns at once for a group already marked open, so the mark is cleared first;
      // otherwise the group would count as open without any child cells.
      groups[static_cast<std::size_t>(i) - 1].expanded = false;
      Expand(i);
    }
    ShowArrow(i);
  }
  // Needed even after the Expand calls, which do not run for closed groups.
  Relayout();
}

void ExpandScroll::HookHeader(engine::Node* header) {
  // Pooled headers come back on later lists. A second listener on the same node would toggle the
  // group twice for one click and leave it as it was.
  for (const auto& h : hooked)
    if (h.Get() == header) return;
  hooked.emplace_back(header);
  auto* button = header->GetComponent<engine::Button>();
  if (!button) return;
  button->AddClickListener([self = engine::Weak<ExpandScroll>(this), header = engine::Weak<engine::Node>(header)] {
    ExpandScroll* me = self.Get();
    if (!me) return;
    // The group is looked up at the time of the click, because a reused header may by then stand
    // for another index than when it was hooked.
    for (int i = 1; i <= me->GroupCount(); ++i)
      if (me->Cell(i) && me->Cell(i) == header.Get()) me->Toggle(i);
  });
}

const ExpandScroll::Group* ExpandScroll::GroupAt(int index) const {
  return index >= 1 && index <= GroupCount() ? &groups[static_cast<std::size_t>(index) - 1] : nullptr;
}

bool ExpandScroll::IsExpanded(int index) const {
  const Group* g = GroupAt(index);
  return g && g->expanded;
}

int ExpandScroll::ChildCount(int index) const {
  const Group* g = GroupAt(index);
  return g ? g->size : 0;
}

engine::Node* ExpandScroll::Cell(int index) const {
  const Group* g = GroupAt(index);
  return g ? g->header.Get() : nullptr;
}

engine::Node* ExpandScroll::ChildCell(int index, int childIndex) const {
  const Group* g = GroupAt(index);
  if (!g || childIndex < 1 || childIndex > static_cast<int>(g->children.size())) return nullptr;
  return g->children[static_cast<std::size_t>(childIndex) - 1].Get();
}

void ExpandScroll::Fill(int index, int childIndex) {
  // Without a callback the cells are still created and placed, but nothing is written into them.
  if (!callback) return;
  engine::Node* cell = Cell(index);
  engine::Node* child = childIndex < 0 ? nullptr : ChildCell(index, childIndex);
  if (cell && (childIndex < 0 || child)) callback(cell, child, index, childIndex);
}

void ExpandScroll::Expand(int index) {
  if (index < 1 || index > GroupCount()) {
    WarnLog(TextFormat::Format("no group {0} to expand", index));
    return;
  }
  Group& g = groups[static_cast<std::size_t>(index) - 1];
  if (g.expanded || !childPool) return;
  g.expanded = true;
  // Each cell is stored before Fill, which finds it again through ChildCell. If the pool gives
  // none the loop stops, and the group then holds fewer cells than ChildCount reports.
  for (int c = 1; c <= g.size; ++c) {
    engine::Node* n = childPool->GetNode(content->node());
    if (!n) break;
    g.children.emplace_back(n);
    Fill(index, c);
  }
  ShowArrow(index);
  Relayout();
}

void ExpandScroll::Collapse(int index) {
  if (index < 1 || index > GroupCount()) return;
  Group& g = groups[static_cast<std::size_t>(index) - 1];
  if (!g.expanded) return;
  g.expanded = false;
  for (auto& c : g.children)
    if (engine::Node* n = c.Get(); n && childPool) childPool->RecycleNode(n);
  // The size stays, so the group can be opened again later with the same number of children.
  g.children.clear();
  ShowArrow(index);
  Relayout();
}

void ExpandScroll::ShowArrow(int index) {
  engine::Node* header = Cell(index);
  // The arrow is optional: a header without a Text on an "arrow" child still opens and closes.
  engine::Node* arrow = header ? header->Find("arrow") : nullptr;
  if (auto* label = arrow ? arrow->GetComponent<engine::Text>() : nullptr)
    label->SetText(IsExpanded(index) ? "\u25BC" : "\u25B6");
}

void ExpandScroll::Toggle(int index) {
  if (IsExpanded(index))
    Collapse(index);
  else
    Expand(index);
}

void ExpandScroll::RefreshAll() {
  // Rewrites the cells in place, without touching pools or layout. It counts the children really
  // held, so closed groups refresh only their header.
  for (int i = 1; i <= GroupCount(); ++i) {
    Fill(i, -1);
    for (int c = 1; c <= static_cast<int>(groups[static_cast<std::size_t>(i) - 1].children.size()); ++c) Fill(i, c);
  }
}

void ExpandScroll::Relayout() {
  if (!content) return;
  // With spacing 10, childSpacing 5, headers 100 high and children 60, an open group of two puts
  // its header at 0 and its children at 105 and 170, ending at 230. The next header starts at 240,
  // and if that group is closed the content becomes 340 high.
  float y = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0) y += spacing;
    if (engine::Node* header = groups[i].header.Get()) y += PlaceAt(header, y);
    for (auto& c : groups[i].children)
      if (engine::Node* n = c.Get()) {
        y += childSpacing;
        y += PlaceAt(n, y);
      }
  }
  content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, y);
}
