#pragma once
// A scrolled list of groups: each group is a header cell that may be expanded into its child cells.
// Cells come from two pools (headers, children) made from the templates; a fill callback writes
// them. Clicking a header (a Button on it) opens or folds its group. Groups and children count from 1.
//
//   expandScroll->callback = [this](Node* cell, Node* childCell, int index, int childIndex) { ... };
//   expandScroll->ShowList("3|2");      // two groups, of three and two children
//   expandScroll->Expand(1);
//
// The cells stand top-down in the content: spacing between groups, childSpacing between a header and
// its children and between children; the content's height follows what is shown.
#include <functional>
#include <string_view>
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"

class BasePoolComponent;

class ExpandScroll : public BaseMonBehaviour {
  TIDY_COMPONENT("ExpandScroll")
  TIDY_TYPE_NAME("ExpandScroll")

 public:
  // childCell is nullptr and childIndex -1 for a header.
  using FillCallback = std::function<void(engine::Node* cell, engine::Node* childCell, int index, int childIndex)>;

  engine::RectTransform* content = nullptr;
  engine::Node* cellTemplate = nullptr;
  engine::Node* childTemplate = nullptr;
  float spacing = 0;
  float childSpacing = 0;
  FillCallback callback;

  // Group sizes joined by "|"; a part that is not a count shows an empty group (logged).
  void ShowList(std::string_view numStr);
  void Expand(int index);
  void Collapse(int index);
  void Toggle(int index);
  bool IsExpanded(int index) const;
  int GroupCount() const { return static_cast<int>(groups.size()); }
  int ChildCount(int index) const;
  engine::Node* Cell(int index) const;
  engine::Node* ChildCell(int index, int childIndex) const;
  // Fills every shown cell again.
  void RefreshAll();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  struct Group {
    int size = 0;
    bool expanded = false;
    engine::Weak<engine::Node> header;
    std::vector<engine::Weak<engine::Node>> children;
  };
  bool EnsurePools();
  const Group* GroupAt(int index) const;
  void Fill(int index, int childIndex);
  // The header's "arrow" label points down over an open group and right at a closed one.
  void ShowArrow(int index);
  void HookHeader(engine::Node* header);
  void Relayout();
  void Clear();

  std::vector<Group> groups;
  engine::Weak<BasePoolComponent> headerPool, childPool;
  std::vector<engine::Weak<engine::Node>> hooked;
  bool poolsFailed = false;
};
