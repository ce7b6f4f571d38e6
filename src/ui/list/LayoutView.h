#pragma once
// One row node per datum under a content node, the rows taken from a pool made from one row
// template. Where the rows stand is the content's own business (a VerticalLayoutGroup places them in
// child order, which is data order). Panels build the view when they are created and give it data
// when they are shown:
//
//   layoutView = std::make_unique<LayoutView<HireCharacterInfo*, UIHireWork_Child>>(
//       Content, child, ViewInfo<HireCharacterInfo*, UIHireWork_Child>(ListViewDir::Vertical), 3);
//   layoutView->SetData(workers);   // `workers` must outlive the view or the next SetData
//
// The view keeps a reference to the list it was given, not a copy: Refresh_Item writes into it.
// Row nodes are never destroyed; they move between the content and the pool.
#include <string>
#include <type_traits>
#include <vector>

#include "core/LogClass.h"
#include "core/pool/BasePoolComponent.h"
#include "core/text/TextFormat.h"
#include "platform/ui.h"
#include "ui/list/Item.h"
#include "ui/list/ListView_Child.h"
#include "ui/list/ViewInfo.h"

template <class T, class K>
class LayoutView : public LogClass {
  TIDY_TYPE_NAME("LayoutView")
  static_assert(std::is_base_of_v<ListView_Child<T>, K>, "rows of a list derive from ListView_Child<T>");

 public:
  using ItemType = Item<T, K>;

  // `defaultCount` row nodes are made at once and wait in the pool.
  LayoutView(engine::RectTransform* content, K* rowTemplate, const ViewInfo<T, K>& info, int defaultCount)
      : content(content), viewInfo(info) {
    logName = "LayoutView";
    if (viewInfo.col_row < 1) {
      WarnLog(TextFormat::Format("col_row {0} is not a count of items; 1 is used", viewInfo.col_row));
      viewInfo.col_row = 1;
    }
    if (!rowTemplate) {
      ErrLog("no row template: the list stays empty");
      return;
    }
    engine::Node* templ = rowTemplate->node();
    templ->SetActive(false);
    if (!content) return;  // the caller says what is missing
    // The pool's own object sits beside the content, not in it, so the content's layout never
    // counts it as a row.
    engine::Node* holder = content->node()->parent() ? content->node()->parent() : content->node();
    node_pool = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(templ, content->node(), holder));
    if (BasePoolComponent* pool = node_pool.Get()) {
      std::vector<engine::Node*> warm;
      for (int i = 0; i < defaultCount; ++i)
        if (engine::Node* n = pool->GetNode(nullptr)) warm.push_back(n);
      for (engine::Node* n : warm) pool->RecycleNode(n);
    }
  }
  virtual ~LayoutView() = default;
  LayoutView(const LayoutView&) = delete;
  LayoutView& operator=(const LayoutView&) = delete;

  // Shows one row per datum, in list order.
  virtual void SetData(std::vector<T>& list) {
    TakeData(list);
    if (!items.empty()) Render();
  }
  // A temporary would leave the view holding a dangling list.
  void SetData(std::vector<T>&&) = delete;

  // Fills every shown row again.
  void RefreshAll() {
    for (ItemType& item : items)
      if (K* row = item.component.Get()) Fill(item, row);
  }

  void Refresh_Item(int index, T data) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
      WarnLog(TextFormat::Format("invalid index:{0}", index));
      return;
    }
    ItemType& item = items[static_cast<std::size_t>(index)];
    item.data = data;
    (*datas_)[static_cast<std::size_t>(index)] = data;
    if (K* row = item.component.Get()) Fill(item, row);
  }

  void Select_Item(int index) {
    if (index == selected_index_) return;
    // An index out of range changes nothing, the current selection included.
    if (index < 0 || index >= static_cast<int>(items.size())) {
      WarnLog(TextFormat::Format("index:{0} is out of range[0,{1}]", index, static_cast<int>(items.size()) - 1));
      return;
    }
    if (selected_index_ >= 0) SetSelect(selected_index_, false);
    SetSelect(index, true);
  }
  void Cancel_Select_Item() {
    if (selected_index_ >= 0) SetSelect(selected_index_, false);
    selected_index_ = -1;
  }

  // Every row node back to the pool, no items, no selection, no data.
  void Clear_Items() {
    Cancel_Select_Item();
    for (ItemType& item : items) RecycleItem(item);
    items.clear();
    noData.clear();
    datas_ = &noData;
  }

  const std::vector<T>& datas() const { return *datas_; }
  int selected_index() const { return selected_index_; }
  // nullptr when nothing is selected.
  const T* selected_data() const {
    return selected_index_ >= 0 && selected_index_ < static_cast<int>(items.size())
               ? &items[static_cast<std::size_t>(selected_index_)].data
               : nullptr;
  }
  const std::vector<ItemType>& Items() const { return items; }
  BasePoolComponent* NodePool() const { return node_pool.Get(); }
  engine::RectTransform* Content() const { return content.Get(); }

 protected:
  // Steps shared with the virtualised list: forget the old items, take the new list.
  void TakeData(std::vector<T>& list) {
    Clear_Items();
    datas_ = &list;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      ItemType item;
      item.index = static_cast<int>(i);
      item.data = list[i];
      items.push_back(std::move(item));
    }
  }

  virtual void Render() {
    for (ItemType& item : items)
      if (!item.component.Get()) ShowRow(item);
  }

  // A row node from the pool for the item, last child of the content, filled. nullptr without a pool.
  K* ShowRow(ItemType& item) {
    BasePoolComponent* pool = node_pool.Get();
    engine::RectTransform* c = content.Get();
    if (!pool || !c) return nullptr;
    engine::Node* n = pool->GetNode(c->node());
    if (!n) return nullptr;
    n->SetAsLastSibling();
    const glm::vec3 p = n->localPosition();
    n->SetLocalPosition({p.x, p.y, 0.0f});
    K* row = n->GetComponent<K>();
    if (!row) {
      ErrLog("the row template has no row component; the node goes back");
      pool->RecycleNode(n);
      return nullptr;
    }
    item.component = engine::Weak<K>(row);
    if (item.is_Select && viewInfo.select_setterAction) viewInfo.select_setterAction(row, true, item.index);
    Fill(item, row);
    return row;
  }

  void Fill(const ItemType& item, K* row) {
    row->info = item.data;
    if (viewInfo.item_setterAction) viewInfo.item_setterAction(item.data, row, item.index);
    else row->RefreshInfo(item.data);
  }

  void RecycleItem(ItemType& item) {
    K* row = item.component.Get();
    item.component = engine::Weak<K>();
    if (!row || !row->node()->activeSelf()) return;
    if (viewInfo.recycleAction) viewInfo.recycleAction(row);
    if (BasePoolComponent* pool = node_pool.Get()) pool->RecycleNode(row->node());
  }

  void SetSelect(int index, bool selected) {
    const int count = static_cast<int>(items.size());
    if (index < 0 || index >= count) {
      WarnLog(TextFormat::Format("index:{0} is out of range[0,{1}]", index, count - 1));
      return;
    }
    ItemType& item = items[static_cast<std::size_t>(index)];
    item.is_Select = selected;
    if (K* row = item.component.Get(); row && viewInfo.select_setterAction)
      viewInfo.select_setterAction(row, selected, index);
    if (selected) {
      selected_index_ = index;
      if (viewInfo.select_cbAction) viewInfo.select_cbAction(item.data, index);
    }
  }

  engine::Weak<engine::RectTransform> content;
  ViewInfo<T, K> viewInfo;
  engine::Weak<BasePoolComponent> node_pool;
  std::vector<ItemType> items;
  int selected_index_ = -1;

 private:
  std::vector<T> noData;
  std::vector<T>* datas_ = &noData;
};
