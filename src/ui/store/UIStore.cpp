/*
 * Shows the store's offers as two vertical lists, one for gold and one for boosts. Awake wraps
 * each list's content and row template in a view and fills both, and OnShow fills them again, so
 * the lists follow whatever ids StoreManager gives at that moment.
 */
#include "ui/store/UIStore.h"

#include "extras/store/StoreManager.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

using Store::StoreManager;
using Store::StoreType;

TIDY_REGISTER_COMPONENT(UIStore)
TIDY_REGISTER_FORM(UIStore)

void UIStore::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("content_money", content_money);
  v.Field("child_money", child_money);
  v.Field("content_time", content_time);
  v.Field("child_time", child_time);
}

void UIStore::Awake() {
  BaseUI::Awake();
  if (!content_money || !child_money || !content_time || !child_time)
    ErrLog("a list's content or row template is not set; that list stays empty");
  using View = LayoutView<int, UIStore_Child>;
  layout_money = std::make_unique<View>(content_money, child_money, ViewInfo<int, UIStore_Child>(ListViewDir::Vertical), kReadyRows);
  layout_time = std::make_unique<View>(content_time, child_time, ViewInfo<int, UIStore_Child>(ListViewDir::Vertical), kReadyRows);
  Fill();
}

void UIStore::OnShow(const std::vector<std::any>&) { Fill(); }

void UIStore::Fill() {
  // Both id lists go into members before the views get them, since a local would be gone while a
  // view still refers to it.
  moneyIds = StoreManager::Instance().GetStoreList(StoreType::GetTimeMoney);
  timeIds = StoreManager::Instance().GetStoreList(StoreType::TimeSpeedUp);
  layout_money->SetData(moneyIds);
  layout_time->SetData(timeIds);
}
