/*
 * Hands a row to the store manager, which answers no value when the purchase fails, and adds the
 * coin flight for gold rows. The flights are only for show and do not affect Buy's answer: without
 * a UI, a start node or an effect form they end quietly, and without a header the end position is
 * null.
 */
#include "ui/store/StorePurchase.h"

#include "extras/store/StoreManager.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/UI.h"

bool StorePurchase::Buy(const Store::StoreConfigInfo* row, engine::Node* flightFrom) {
  if (!row) return false;
  const std::optional<double> gold = Store::StoreManager::Instance().Buy(*row);
  if (!gold) return false;
  if (row->StoreType == Store::StoreType::GetTimeMoney) PlayGoldFlight(flightFrom);
  return true;
}

void StorePurchase::PlayGoldFlight(engine::Node* from) {
  UI* ui = UI::Existing();
  if (!ui || !from) return;
  IEffectInterface* header = ui->EffectInterface();
  if (UIEffect* effect = ui->GetForm<UIEffect>(true))
    effect->ShowGoldEffect(from->position(), header ? header->EffectGoldEndPos() : nullptr);
}

void StorePurchase::PlayDiamondFlight(engine::Node* from) {
  UI* ui = UI::Existing();
  if (!ui || !from) return;
  IEffectInterface* header = ui->EffectInterface();
  if (UIEffect* effect = ui->GetForm<UIEffect>(true))
    effect->ShowDiamondEffect(from->position(), header ? header->EffectDiamondEndPos() : nullptr);
}
