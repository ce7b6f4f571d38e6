/*
 * Registers the header with the form manager as the reward effects' target in Awake and withdraws
 * it in OnDestroy.
 */
#include "ui/hud/UIPlayer.h"

#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"

TIDY_REGISTER_COMPONENT(UIPlayer)
TIDY_REGISTER_FORM(UIPlayer)

void UIPlayer::Awake() {
  BaseUI::Awake();
  if (!goldNode || !diamondNode) WarnLog("goldNode or diamondNode is not set; flying rewards land at the screen's centre");
  if (UI* ui = UI::Existing()) ui->SetEffectInterface(this);
}

// Only its own registration is cleared: if another header has taken the place since, that one
// stays the target.
void UIPlayer::OnDestroy() {
  // The effects must not aim at a header that is gone.
  if (UI* ui = UI::Existing(); ui && ui->EffectInterface() == this) ui->SetEffectInterface(nullptr);
  BaseUI::OnDestroy();
}

void UIPlayer::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("goldNode", goldNode);
  v.Field("diamondNode", diamondNode);
}
