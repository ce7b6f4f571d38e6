/*
 * Joins the reward texts of the achievements passed to it into one label and asks the effect form
 * for a coin burst. Arguments of another type and null pointers are skipped, and the first usable
 * one is kept as shown. Without one the label is blanked and no burst is asked for.
 */
#include "ui/achievement/UIAchievementComponent.h"

#include "platform/resources.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"

using Achievement::AchievementInfo;

TIDY_REGISTER_COMPONENT(UIAchievementComponent)
TIDY_REGISTER_FORM(UIAchievementComponent)

void UIAchievementComponent::OnShow(const std::vector<std::any>& args) {
  // One achievement's reward, or every one a "Claim all" collected, a line each.
  shown = nullptr;
  std::string rewards;
  for (const std::any& arg : args)
    if (auto* const* given = std::any_cast<AchievementInfo*>(&arg); given && *given) {
      if (!shown) shown = *given;
      // The break goes in front of a text once something is there, so "A" and "B" become two lines
      // with none trailing.
      rewards += (rewards.empty() ? "" : "\n") + (*given)->GetRewardStr();
    }
  if (!shown) {
    WarnLog("shown without an achievement; nothing to tell");
    PanelWidgets::SetText(lb_reward, "");
    return;
  }
  PanelWidgets::SetText(lb_reward, rewards);
  UI* ui = UI::Existing();
  engine::Node* from = startNode ? startNode : (lb_reward ? lb_reward->node() : nullptr);
  if (!ui || !from) return;
  // Without a header the burst is still asked for, with a null target.
  IEffectInterface* header = ui->EffectInterface();
  if (UIEffect* effect = ui->GetForm<UIEffect>(true))
    effect->ShowGoldEffect(from->position(), header ? header->EffectGoldEndPos() : nullptr);
}

void UIAchievementComponent::OnClose() {
  if (UI* ui = UI::Existing()) ui->ShowForm<UIAchievement>();
}

void UIAchievementComponent::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_reward", lb_reward);
  v.Field("startNode", startNode);
}
