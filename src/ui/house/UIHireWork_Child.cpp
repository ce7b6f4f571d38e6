/*
 * Fills one worker row from its model, keeps the two buy buttons in step with the wallet, and
 * carries out a hire or a level-up. RefreshInfo stores the worker that Update and OnClick then act
 * on, so a row without one neither polls prices nor buys. A press goes to the model first, and the
 * row is rewritten only when the model reports success.
 */
#include "ui/house/UIHireWork_Child.h"

#include <vector>

#include "core/math/ExtendMethod.h"
#include "core/text/TextFormat.h"
#include "platform/resources.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"
#include "ui/house/UIHireWork.h"
#include "ui/house/UIUnlockWork.h"

using K537_Game::HireCharacterInfo;

TIDY_REGISTER_COMPONENT(UIHireWork_Child)

void UIHireWork_Child::RefreshInfo(HireCharacterInfo* shown) {
  // Stored before the null check, so a row given no worker forgets its former one; its old texts
  // and picture stay.
  info = shown;
  if (!shown) return;
  const bool hired = shown->IsUnlock();
  PanelWidgets::SetActive(Unlock, !hired);
  PanelWidgets::SetActive(Lock, hired);
  PanelWidgets::SetText(lb_unlockCost, PanelWidgets::Money(shown->GetUnlockCost()));
  PanelWidgets::SetText(lb_levelCost, PanelWidgets::Money(shown->GetLevelUpCost()));
  PanelWidgets::SetText(lb_level, TextFormat::Format("level:{0}", shown->Level()));
  // The row tells the worker's lasting speed, so a rented broom shows in it as it shows in the town.
  PanelWidgets::SetText(lb_speed, TextFormat::Format("+{0:P0}", shown->SpeedBonus()));
  PanelWidgets::SetText(lb_Capacity, TextFormat::Format("{0}", shown->BagCapacity()));
  PanelWidgets::SetText(lb_name, PanelWidgets::WorkerName(shown->Id()));
  ExtendMethod::SetImage(worker, TextFormat::Format("worker_{0}", shown->Id()), false);
}

void UIHireWork_Child::Update() {
  // Price and wallet are both asked again each frame, so gold earned or spent elsewhere changes
  // the buttons without a RefreshInfo.
  if (!info) return;
  PanelWidgets::SetInteractable(btn_unlock, PanelWidgets::CanPay(info->GetUnlockCost()));
  PanelWidgets::SetInteractable(btn_level, PanelWidgets::CanPay(info->GetLevelUpCost()));
}

void UIHireWork_Child::OnClick(std::string name) {
  HireCharacterInfo* shown = info;
  if (name == "btn_unlock") {
    // A purchase the wallet cannot pay was told to the player by the model; nothing else changes.
    if (!shown || !shown->UnlockWork(false)) return;
    RefreshInfo(shown);
    if (UI* ui = UI::Existing()) {
      // UIUnlockWork reads its first argument as exactly this pointer type. It is shown before the
      // hire panel is closed.
      ui->ShowForm<UIUnlockWork>(std::vector<HireCharacterInfo*>{shown});
      ui->CloseForm<UIHireWork>();
    }
    return;
  }
  if (name == "btn_level") {
    // A level-up leaves the panel open and rewrites the row with the new level and next price, so
    // the player can press again.
    if (shown && shown->LevelUp(false)) RefreshInfo(shown);
    return;
  }
  ListView_Child::OnClick(std::move(name));
}

void UIHireWork_Child::Fields(engine::FieldVisitor& v) {
  ListView_Child::Fields(v);
  v.Field("Unlock", Unlock);
  v.Field("Lock", Lock);
  v.Field("lb_unlockCost", lb_unlockCost);
  v.Field("lb_levelCost", lb_levelCost);
  v.Field("lb_level", lb_level);
  v.Field("lb_speed", lb_speed);
  v.Field("lb_Capacity", lb_Capacity);
  v.Field("lb_name", lb_name);
  v.Field("btn_unlock", btn_unlock);
  v.Field("btn_level", btn_level);
  v.Field("worker", worker);
}
