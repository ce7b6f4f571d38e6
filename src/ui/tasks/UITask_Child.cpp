/*
 * Draws one task row and claims its reward on a click. RefreshInfo stores the task and its title
 * key, then writes the texts, the bar and the button state; OnClick claims through TaskManager,
 * redraws the row from the same stored values and starts the diamond or gold effect at the button.
 * The claim is complete before the effect starts, so without an effect form only the animation is
 * skipped.
 */
#include "ui/tasks/UITask_Child.h"

#include <algorithm>
#include <cmath>

#include "core/text/TextFormat.h"
#include "goals/tasks/TaskConfigInfo.h"
#include "goals/tasks/TaskManager.h"
#include "platform/resources.h"
#include "ui/effect/UIEffect.h"
#include "ui/form/IEffectInterface.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"

TIDY_REGISTER_COMPONENT(UITask_Child)

namespace {

// Play time is counted in seconds and asked for in minutes; everything else reads as it is counted.
std::string Amount(Task::TaskEnum kind, double value) {
  switch (kind) {
    // Whole minutes only: 119 seconds reads as 1 and 120 as 2.
    case Task::TaskEnum::PlayerGame: return TextFormat::Format("{0}", static_cast<int>(std::floor(value / 60.0)));
    case Task::TaskEnum::EarnGold:
    case Task::TaskEnum::CostGold: return PanelWidgets::Money(std::floor(value));
    default: return TextFormat::Format("{0}", static_cast<long long>(std::floor(value)));
  }
}

}  // namespace

void UITask_Child::RefreshInfo(Task::BaseTaskInfo* shown, std::string_view title) {
  task = shown;
  titleKey = std::string(title);
  // A task without its config hides the row as well, since the units and the reward below come
  // from it.
  node()->SetActive(shown && shown->ConfigInfo());
  if (!shown || !shown->ConfigInfo()) return;
  const Task::TaskConfigInfo& row = *shown->ConfigInfo();
  const double done = shown->GetCurrentValue(), target = shown->GetEndValue();
  PanelWidgets::SetText(lb_title, PanelWidgets::Localised(titleKey));
  PanelWidgets::SetText(lb_content, shown->GetContent());
  const std::string unit = row.TaskEnum == Task::TaskEnum::PlayerGame ? " min" : "";
  // Progress is capped at the target, so 7 out of 5 reads as 5/5.
  PanelWidgets::SetText(lb_progress, Amount(row.TaskEnum, std::min(done, target)) + "/" + Amount(row.TaskEnum, target) + unit);
  const char* sprite = row.RewardType == K537_Game::PrizeType::Diamond ? "Diamond" : "Gold";
  PanelWidgets::SetText(lb_reward, TextFormat::Format("+{0} <sprite name=\"{1}\">", PanelWidgets::Money(row.RewardValue), sprite));
  // A target of zero or less shows a full bar, which also avoids dividing by it.
  if (slider) slider->fillAmount = target > 0 ? std::clamp(static_cast<float>(done / target), 0.0f, 1.0f) : 1.0f;
  // Collected and not replaced: the end of a milestone chain.
  const bool finished = shown->IsGetReward();
  PanelWidgets::SetActive(nd_Done, finished);
  if (btnGet) {
    btnGet->node()->SetActive(!finished);
    btnGet->interactable = shown->CheckCanReward();
  }
}

void UITask_Child::OnClick(std::string name) {
  if (name != "btnGet") {
    BaseMonBehaviour::OnClick(std::move(name));
    return;
  }
  if (!task || !task->ConfigInfo()) return;
  // Read before the claim, so the effect matches the reward just paid even if the claim changes
  // the task.
  const K537_Game::PrizeType kind = task->ConfigInfo()->RewardType;
  // A refused claim leaves the row as it is and plays no effect.
  if (!Task::TaskManager::Instance().GetReward(*task)) return;
  RefreshInfo(task, titleKey);
  UI* ui = UI::Existing();
  UIEffect* effect = ui ? ui->GetForm<UIEffect>(false) : nullptr;
  if (!effect || !btnGet) return;
  IEffectInterface* header = ui->EffectInterface();
  const glm::vec3 from = btnGet->node()->position();
  if (kind == K537_Game::PrizeType::Diamond)
    effect->ShowDiamondEffect(from, header ? header->EffectDiamondEndPos() : nullptr);
  else
    effect->ShowGoldEffect(from, header ? header->EffectGoldEndPos() : nullptr);
}

void UITask_Child::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("lb_title", lb_title);
  v.Field("lb_content", lb_content);
  v.Field("lb_progress", lb_progress);
  v.Field("lb_reward", lb_reward);
  v.Field("slider", slider);
  v.Field("btnGet", btnGet);
  v.Field("nd_Done", nd_Done);
}
