/*
 * RefreshInfo draws one achievement into the row and remembers it; OnClick collects the reward of
 * that remembered achievement. After a collection control passes from the list to the reward
 * notice, whose closing shows the list again.
 */
#include "ui/achievement/UIAchievement_Child.h"

#include <algorithm>
#include <vector>

#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/text/TextFormat.h"
#include "platform/resources.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/achievement/UIAchievementComponent.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"

using Achievement::AchievementInfo;

TIDY_REGISTER_COMPONENT(UIAchievement_Child)

void UIAchievement_Child::RefreshInfo(AchievementInfo* shown) {
  // Stored even when null, so a click on an empty row finds nothing to collect; the widgets are
  // then left as they were.
  info = shown;
  if (!shown) return;
  const int target = shown->EndValue();
  const int done = shown->CurrentValue();
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  const std::string& key = shown->Config().Content;
  // The text gets the target as its first argument and the world ID as its second; without a
  // language table the bare key is shown.
  PanelWidgets::SetText(lb_content, texts ? texts->GetStringContent(key, {TextFormat::Format("{0}", target),
                                                                          TextFormat::Format("{0}", shown->CurrentWorldID())})
                                          : key);
  PanelWidgets::SetText(lb_reward, shown->GetRewardStr());
  PanelWidgets::SetActive(nd_GetReward, shown->IsGetReward());
  if (btnGet) {
    btnGet->node()->SetActive(!shown->IsGetReward());
    btnGet->interactable = done >= target;
  }
  // Progress past the target is capped in the text: 130 done of 100 reads "100/100".
  PanelWidgets::SetText(lb_progress, TextFormat::Format("{0}/{1}", std::min(done, target), target));
  PanelWidgets::SetActive(unActive, done < target);
  // The table refuses rows without a positive target; a bar for one would divide by zero.
  if (slider) slider->fillAmount = target > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
}

void UIAchievement_Child::OnClick(std::string name) {
  if (name != "btnGet") return;
  AchievementInfo* shown = info;
  // Only a successful GetReward goes on to redraw the row and open the notice.
  if (!shown || !shown->GetReward()) return;
  RefreshInfo(shown);
  if (UI* ui = UI::Existing()) {
    ui->CloseForm<UIAchievement>();
    ui->ShowForm<UIAchievementComponent>(std::vector<AchievementInfo*>{shown});
  }
}

void UIAchievement_Child::Fields(engine::FieldVisitor& v) {
  ListView_Child::Fields(v);
  v.Field("lb_reward", lb_reward);
  v.Field("lb_content", lb_content);
  v.Field("lb_progress", lb_progress);
  v.Field("nd_GetReward", nd_GetReward);
  v.Field("btnGet", btnGet);
  v.Field("slider", slider);
  v.Field("unActive", unActive);
}
