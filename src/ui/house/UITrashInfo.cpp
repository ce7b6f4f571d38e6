/*
 * Shows what the can pays per piece now and at the next level, and raises the level for gold or
 * after an advertisement. OnShow stores the house and Refresh writes the labels, while OnUpdate
 * keeps the buttons in step with wallet and level. Both ways of paying end in LevelUp, which opens
 * the UIRubbish confirmation and closes this panel.
 */
#include "ui/house/UITrashInfo.h"

#include "core/message/MessageSeam.h"
#include "gameplay/common/RewardAdGate.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"
#include "ui/house/UIRubbish.h"


TIDY_REGISTER_COMPONENT(UITrashInfo)
TIDY_REGISTER_FORM(UITrashInfo)

namespace {
constexpr const char* kMaxText = "Max";
// A key for the language table, unlike kMaxText, which is written as it stands.
constexpr const char* kAlreadyMaxKey = "AlreadyMaxLevel";
}  // namespace

void UITrashInfo::OnShow(const std::vector<std::any>& args) {
  auto* const* shown = args.empty() ? nullptr : std::any_cast<K537_Game::TrashCanHouse*>(&args[0]);
  trashCanHouse = shown ? *shown : nullptr;
  if (!trashCanHouse) WarnLog("shown without a TrashCanHouse");
  Refresh();
}

// False without a house as well, so callers that need one must test the pointer themselves.
bool UITrashInfo::AtMaxLevel() const { return trashCanHouse && trashCanHouse->Level() >= trashCanHouse->MaxLevel(); }

void UITrashInfo::Refresh() {
  if (!trashCanHouse) return;
  const int level = trashCanHouse->Level();
  PanelWidgets::SetText(lb_gold, PanelWidgets::Money(trashCanHouse->GetLevelConvertGold(level)));
  engine::RectTransform* goldRect = lb_gold ? lb_gold->rectTransform() : nullptr;
  // The next level's values are asked for only below the top: at level 3 of 5 the labels show
  // levels 3 and 4, while at 5 no level 6 is looked up.
  if (!AtMaxLevel()) {
    PanelWidgets::SetActive(nextInfo, true);
    if (goldRect) goldRect->SetAnchoredPosition(kGoldPosWithNext);
    PanelWidgets::SetText(lb_nextGold, PanelWidgets::Money(trashCanHouse->GetLevelConvertGold(level + 1)));
    PanelWidgets::SetText(lb_levelCost, PanelWidgets::Money(trashCanHouse->GetLevelUpCost()));
  } else {
    PanelWidgets::SetText(lb_nextGold, kMaxText);
    // No price is left to pay; an old one would still read as an offer.
    PanelWidgets::SetText(lb_levelCost, kMaxText);
    PanelWidgets::SetActive(nextInfo, false);
    if (goldRect) goldRect->SetAnchoredPosition(kGoldPosAtMax);
  }
}

void UITrashInfo::OnUpdate() {
  // The order of the tests matters: the house pointer is checked before its price is read. The
  // advertisement button needs no gold, only a level left to gain.
  PanelWidgets::SetInteractable(
      btn_level, trashCanHouse && !AtMaxLevel() && PanelWidgets::CanPay(trashCanHouse->GetLevelUpCost()));
  PanelWidgets::SetInteractable(btn_add, trashCanHouse && !AtMaxLevel());
}

void UITrashInfo::OnClick(std::string name) {
  if (name != "btn_level" && name != "btn_add") {
    BaseUI::OnClick(std::move(name));
    return;
  }
  if (!trashCanHouse) return;
  // At the top level neither gold nor an advertisement can buy anything: the player is told so
  // instead of watching an advertisement for nothing.
  if (AtMaxLevel()) {
    MessageSeam::Show(PanelWidgets::Localised(kAlreadyMaxKey));
    return;
  }
  if (name == "btn_level") {
    LevelUp(trashCanHouse, false);
    return;
  }
  // The house is fixed now: the panel may show another one by the time the advertisement ends.
  engine::Weak<UITrashInfo> self(this);
  K537_Game::TrashCanHouse* house = trashCanHouse;
  K537_Game::RewardAdGate::ShowRewardAd(kAdReason, true, [self, house] {
    // The house is known to be non-null here, as OnClick returned early without one. If the panel
    // is gone, the level is still granted, just without a confirmation.
    if (UITrashInfo* panel = self.Get()) panel->LevelUp(house, true);
    else house->LevelUp(true);
  });
}

void UITrashInfo::LevelUp(K537_Game::TrashCanHouse* house, bool passMoney) {
  // The model decides first; on refusal the panel stays open and unchanged. The confirmation reads
  // the house's new level, so it can open only after this call.
  if (!house || !house->LevelUp(passMoney)) return;
  if (house == trashCanHouse) Refresh();
  if (UI* ui = UI::Existing()) {
    ui->ShowForm<UIRubbish>(std::vector<K537_Game::TrashCanHouse*>{house});
    ui->CloseForm<UITrashInfo>();
  }
}

void UITrashInfo::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_levelCost", lb_levelCost);
  v.Field("lb_gold", lb_gold);
  v.Field("lb_nextGold", lb_nextGold);
  v.Field("btn_level", btn_level);
  v.Field("btn_add", btn_add);
  v.Field("nextInfo", nextInfo);
}
