/*
 * Turns a pooled list cell into one shop offer and carries out its clicks. Of gives the cell its
 * component, Show writes a config row into the widgets and keeps the pointer, and OnClick later
 * acts on that kept pointer, so Show must run before a click can mean anything. An advertisement's
 * reward arrives in a later callback, which checks that the cell still shows the same row before
 * touching it.
 */
#include "ui/store/UIShop_Child.h"

#include "core/math/ExtendMethod.h"
#include "core/ads/AdManager.h"
#include "core/math/BigNumber.h"
#include "core/text/TextFormat.h"
#include "extras/store/StoreManager.h"
#include "platform/resources.h"
#include "ui/house/PanelWidgets.h"
#include "ui/store/StorePurchase.h"

using Store::StoreConfigInfo;
using Store::StoreManager;
using Store::StoreType;

TIDY_REGISTER_COMPONENT(UIShop_Child)

void UIShop_Child::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("lb_time", lb_time);
  v.Field("lb_cost", lb_cost);
  v.Field("lb_num", lb_num);
  v.Field("img_cost", img_cost);
  v.Field("icon", icon);
  v.Field("btnAD", btnAD);
  v.Field("btnBuy", btnBuy);
}

// Safe to call on each fill: names are looked up and listeners added only when the component is
// first added, so a reused cell doesn't answer one click twice. A null cell gives nullptr.
UIShop_Child* UIShop_Child::Of(engine::Node* cell) {
  if (!cell) return nullptr;
  UIShop_Child* row = cell->GetComponent<UIShop_Child>();
  if (!row) {
    row = cell->AddComponent<UIShop_Child>();
    row->BindByName();
  }
  return row;
}

void UIShop_Child::BindByName() {
  auto text = [this](const char* name) {
    engine::Node* n = node()->Find(name);
    return n ? n->GetComponent<engine::Text>() : nullptr;
  };
  auto image = [this](const char* name) {
    engine::Node* n = node()->Find(name);
    return n ? n->GetComponent<engine::Image>() : nullptr;
  };
  // Widgets already set are kept; a name that isn't found leaves its field null, which the later
  // code tests for.
  if (!lb_time) lb_time = text("lb_time");
  if (!lb_cost) lb_cost = text("btnBuy/lb_cost");
  if (!lb_num) lb_num = text("lb_num");
  if (!img_cost) img_cost = image("btnBuy/img_cost");
  if (!icon) icon = image("icon");
  if (!btnBuy) btnBuy = node()->Find("btnBuy");
  if (!btnAD)
    if (engine::Node* n = node()->Find("btnAD")) btnAD = n->GetComponent<engine::Button>();
  // A row made without the designer's button list still answers its buttons.
  if (addBtnListenerList.empty()) {
    engine::Button* buy = btnBuy ? btnBuy->GetComponent<engine::Button>() : nullptr;
    for (engine::Button* b : {buy, btnAD})
      if (b) b->AddClickListener([self = engine::Weak<UIShop_Child>(this), name = b->ButtonName()] {
          if (UIShop_Child* me = self.Get()) me->OnClick(name);
        });
  }
}

void UIShop_Child::Show(const StoreConfigInfo* row) {
  // The designer's texts are taken once, before the first write below; on a reused cell a later
  // reading would pick up the previous offer's text.
  if (!bound) {
    bound = true;
    designedTime = lb_time ? lb_time->text() : "";
    designedNum = lb_num ? lb_num->text() : "";
  }
  // Stored even when null, so a click on the advertisement button does nothing; the widgets keep
  // what they last showed.
  storeConfigInfo = row;
  if (!row) return;
  const bool ad = row->StoreType == StoreType::AddDiamondByAdvertising;
  PanelWidgets::SetActive(btnAD ? btnAD->node() : nullptr, ad);
  PanelWidgets::SetActive(btnBuy, !ad);
  ExtendMethod::SetImage(icon, row->ImageName, false);
  ExtendMethod::SetImage(img_cost, row->PrizeType == K537_Game::PrizeType::Diamond ? "Diamond" : "Gold", false);
  PanelWidgets::SetText(lb_cost, TextFormat::Format("{0}", row->Prize));
  StoreManager& store = StoreManager::Instance();
  switch (row->StoreType) {
    case StoreType::AddDiamondByAdvertising: {
      PanelWidgets::SetText(lb_time, TextFormat::Format("{0}/{1}", store.LeftCount(), StoreManager::MaxCount));
      // A copy, so the shared config row stays as it is: "5;10" is shown as "5~10".
      std::string range = row->OtherArg;
      for (char& c : range)
        if (c == ';') c = '~';
      PanelWidgets::SetText(lb_num, range);
      PanelWidgets::SetInteractable(btnAD, store.LeftCount() > 0);
      break;
    }
    case StoreType::TimeSpeedUp:
      PanelWidgets::SetText(lb_time, TextFormat::Format("x{0}", StoreManager::PRODUCTRATIO));
      // A value with no duration text falls back to the designer's text.
      PanelWidgets::SetText(lb_num, StoreManager::DurationText(row->Value).value_or(designedNum));
      break;
    case StoreType::GetTimeMoney:
      PanelWidgets::SetText(lb_num, std::string(kGoldTag) + MathSelf::BigNumber(store.MoneyOf(*row)).ToValue(false));
      PanelWidgets::SetText(lb_time, "");
      break;
    case StoreType::None:
      PanelWidgets::SetText(lb_time, designedTime);
      PanelWidgets::SetText(lb_num, designedNum);
      break;
  }
}

void UIShop_Child::OnClick(std::string name) {
  if (name == "btnBuy") {
    StorePurchase::Buy(storeConfigInfo, icon ? icon->node() : node());
    return;
  }
  if (name == "btnAD") {
    AdManager* ads = AdManager::Instance();
    if (!storeConfigInfo || !ads) return;
    ads->ShowRewardAd(
        AdWatchType::AddBattery,
        [self = engine::Weak<UIShop_Child>(this), row = storeConfigInfo] {
          int diamonds = 0;
          if (!StoreManager::Instance().GetDiamondAD(*row, diamonds)) return;
          // The row may have gone back to its pool while the advertisement played; the diamonds
          // are paid all the same.
          UIShop_Child* me = self.Get();
          // A reused cell may show another offer by now, and Show(row) would overwrite it.
          if (!me || me->storeConfigInfo != row) return;
          // Shown again so that the count left drops and the button goes dead at 0.
          me->Show(row);
          StorePurchase::PlayDiamondFlight(me->icon ? me->icon->node() : me->node());
        },
        true);
    return;
  }
  BaseMonBehaviour::OnClick(std::move(name));
}
