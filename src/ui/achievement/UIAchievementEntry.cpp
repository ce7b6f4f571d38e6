#include "ui/achievement/UIAchievementEntry.h"

#include <vector>

#include "core/text/TextFormat.h"
#include "goals/achievement/AchievementManager.h"
#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointManager.h"
#include "platform/resources.h"
#include "ui/achievement/UIAchievement.h"
#include "ui/form/UI.h"
#include "ui/house/PanelWidgets.h"

using Achievement::AchievementInfo;
using RedPoint::RedPointConst;
using RedPoint::RedPointManager;

TIDY_REGISTER_COMPONENT(UIAchievementEntry)

void UIAchievementEntry::OnEnable() {
  BaseMonBehaviour::OnEnable();
  engine::Weak<UIAchievementEntry> self(this);
  RedPoint::RedPointSystem& tree = RedPointManager::Instance().Tree();
  tree.SetRedPointNodeCallBack(RedPointConst::achievement, [self](RedPoint::RedPointNode* node) {
    if (UIAchievementEntry* entry = self.Get()) entry->ShowCount(node->pointNum);
  });
  ShowCount(tree.GetPointNum(RedPointConst::achievement));
}

void UIAchievementEntry::OnDisable() {
  if (RedPointManager::HasInstance()) RedPointManager::Instance().Tree().SetRedPointNodeCallBack(RedPointConst::achievement, {});
  BaseMonBehaviour::OnDisable();
}

void UIAchievementEntry::ShowCount(int count) {
  PanelWidgets::SetActive(badge, count > 0);
  PanelWidgets::SetText(lb_badge, TextFormat::Format("{0}", count));
}

void UIAchievementEntry::OnClick(std::string name) {
  if (name != "btnAchievement") {
    BaseMonBehaviour::OnClick(std::move(name));
    return;
  }
  UI* ui = UI::Existing();
  if (!ui) return;
  const std::vector<AchievementInfo*> shown = Achievement::AchievementManager::Instance().ShownAchievements();
  ui->ShowForm<UIAchievement>(std::vector<std::vector<AchievementInfo*>>{shown});
}

void UIAchievementEntry::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("badge", badge);
  v.Field("lb_badge", lb_badge);
}
