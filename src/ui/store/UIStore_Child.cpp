/*
 * Fills one store row from its offer id and sends a press on its buy button to StorePurchase.
 * RefreshInfo looks the offer up and keeps the pointer, and the later click uses it, so a row buys
 * the offer it was last refreshed with.
 */
#include "ui/store/UIStore_Child.h"

#include "core/math/BigNumber.h"
#include "core/text/TextFormat.h"
#include "extras/store/StoreManager.h"
#include "platform/resources.h"
#include "ui/house/PanelWidgets.h"
#include "ui/store/StorePurchase.h"

using Store::StoreManager;
using Store::StoreType;

TIDY_REGISTER_COMPONENT(UIStore_Child)

void UIStore_Child::Fields(engine::FieldVisitor& v) {
  ListView_Child::Fields(v);
  v.Field("lb_time", lb_time);
  v.Field("lb_prize", lb_prize);
  v.Field("lb_value", lb_value);
}

void UIStore_Child::RefreshInfo(int id) {
  // The designer's text is read once, before the first SetText below overwrites it; read later, it
  // would be the previous offer's duration on a reused row.
  if (!remembered) {
    remembered = true;
    designedTime = lb_time ? lb_time->text() : "";
  }
  info = id;
  storeConfigInfo = StoreManager::Instance().GetStoreInfo(id);
  if (!storeConfigInfo) return;
  const Store::StoreConfigInfo& row = *storeConfigInfo;
  PanelWidgets::SetText(lb_prize, TextFormat::Format("{0}", row.Prize));
  PanelWidgets::SetText(lb_time, StoreManager::DurationText(row.Value).value_or(designedTime));
  PanelWidgets::SetText(lb_value, row.StoreType == StoreType::TimeSpeedUp
                                      ? TextFormat::Format("x{0}", StoreManager::PRODUCTRATIO)
                                      : MathSelf::BigNumber(StoreManager::Instance().MoneyOf(row)).ToValue(false));
}

void UIStore_Child::OnClick(std::string name) {
  if (name == "btnBuy") {
    StorePurchase::Buy(storeConfigInfo, node());
    return;
  }
  ListView_Child::OnClick(std::move(name));
}
