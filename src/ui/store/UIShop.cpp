/*
 * Fills a folding list with the store's offers. Awake counts the rows of each store type into
 * numStr and opens both groups; OnShow passes the same numStr again. The list calls ExpandCallBack
 * for each cell, which finds the offer through RowAt. The sizes counted in Awake and the places in
 * RowAt must agree.
 */
#include "ui/store/UIShop.h"

#include "core/text/TextFormat.h"
#include "extras/store/StoreManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"
#include "ui/store/UIShop_Child.h"

using Store::StoreManager;
using Store::StoreType;

TIDY_REGISTER_COMPONENT(UIShop)
TIDY_REGISTER_FORM(UIShop)

void UIShop::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("expandScroll", expandScroll);
}

void UIShop::Awake() {
  BaseUI::Awake();
  if (!expandScroll) {
    ErrLog("expandScroll is not set; the shop shows no offers");
    return;
  }
  expandScroll->spacing = kGroupSpacing;
  expandScroll->childSpacing = kChildSpacing;
  // Set before ShowList, which already fills the headers through it.
  expandScroll->callback = [this](engine::Node* cell, engine::Node* childCell, int index, int childIndex) {
    ExpandCallBack(cell, childCell, index, childIndex);
  };
  const StoreManager& store = StoreManager::Instance();
  // One advertisement row, four gold rows and three boost rows give "5|3".
  const std::size_t first =
      store.GetStoreList(StoreType::GetTimeMoney).size() + store.GetStoreList(StoreType::AddDiamondByAdvertising).size();
  const std::size_t second = store.GetStoreList(StoreType::TimeSpeedUp).size();
  numStr = TextFormat::Format("{0}|{1}", first, second);
  expandScroll->ShowList(numStr);
  expandScroll->Expand(1);
  expandScroll->Expand(2);
}

void UIShop::OnShow(const std::vector<std::any>&) {
  // Refills the cells, so amounts that depend on the town's state are worked out anew; the list
  // keeps which groups are open.
  if (expandScroll) expandScroll->ShowList(numStr);
}

const Store::StoreConfigInfo* UIShop::RowAt(int index, int childIndex) {
  const StoreManager& store = StoreManager::Instance();
  auto at = [&store](StoreType type, int position) -> const Store::StoreConfigInfo* {
    const std::vector<int> ids = store.GetStoreList(type);
    return position >= 0 && position < static_cast<int>(ids.size())
               ? store.GetStoreInfo(ids[static_cast<std::size_t>(position)])
               : nullptr;
  };
  if (index == 2) return at(StoreType::TimeSpeedUp, childIndex - 1);
  // The advertisement takes the first place, so the gold offers begin at child 2, which is
  // position 0 of their own list. This fits the size from Awake when there is exactly one
  // advertisement row.
  if (index == 1)
    return childIndex == 1 ? at(StoreType::AddDiamondByAdvertising, 0) : at(StoreType::GetTimeMoney, childIndex - 2);
  return store.GetStoreInfo(1);
}

void UIShop::ExpandCallBack(engine::Node* cell, engine::Node* childCell, int index, int childIndex) {
  if (childIndex == -1) {
    engine::Node* title = cell ? cell->Find("title") : nullptr;
    PanelWidgets::SetText(title ? title->GetComponent<engine::Text>() : nullptr,
                          index == 1 ? "PROFIT BOOST" : index == 2 ? "TIME WARP" : "");
    return;
  }
  if (UIShop_Child* row = UIShop_Child::Of(childCell)) row->Show(RowAt(index, childIndex));
}
