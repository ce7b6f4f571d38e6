/*
 * Keeps a copy of the achievements it was last shown with and fills both the rows and the
 * claim-all button from it. OnShow and OnClick use the list view without a check, so Awake has to
 * run first. Claiming everything closes this form and passes the collected achievements to the
 * notice; closing that shows this form again without arguments, which takes OnShow's refresh
 * branch.
 */
#include "ui/achievement/UIAchievement.h"

#include <algorithm>

#include "platform/resources.h"
#include "ui/achievement/UIAchievementComponent.h"
#include "ui/form/FormRegistry.h"
#include "ui/form/UI.h"

using Achievement::AchievementInfo;

TIDY_REGISTER_COMPONENT(UIAchievement)
TIDY_REGISTER_FORM(UIAchievement)

void UIAchievement::Awake() {
  BaseUI::Awake();
  if (!scrollRect || !achievement) ErrLog("scrollRect or achievement is not set; the achievement list stays empty");
  listView = std::make_unique<ListView<AchievementInfo*, UIAchievement_Child>>(
      scrollRect, achievement, ViewInfo<AchievementInfo*, UIAchievement_Child>(ListViewDir::Vertical), kReadyRows);
}

void UIAchievement::OnShow(const std::vector<std::any>& args) {
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
  // argument counts as no list.
  const auto* list = args.empty() ? nullptr : std::any_cast<std::vector<AchievementInfo*>>(&args[0]);
  if (!list) {
    listView->RefreshAll();
    RefreshClaimAll();
    return;
  }
  achievements = *list;
  // The view gets the member, not the caller's vector, which may not outlive this call.
  listView->SetData(achievements, true);
  RefreshClaimAll();
}

void UIAchievement::OnLanguageChange() {
  if (listView) listView->RefreshAll();
}

void UIAchievement::RefreshClaimAll() {
  if (!btnClaimAll) return;
  const bool ready = std::any_of(achievements.begin(), achievements.end(),
                                 [](const AchievementInfo* a) { return a && a->CheckCanReward(); });
  btnClaimAll->node()->SetActive(ready);
}

void UIAchievement::OnClick(std::string name) {
  if (name != "btnClaimAll") return BaseUI::OnClick(std::move(name));
  // The list is in the badge's order, reached rows first: one notice tells every reward collected.
  std::vector<std::any> collected;
  for (AchievementInfo* a : achievements)
    if (a && a->CheckCanReward() && a->GetReward()) collected.emplace_back(a);
  listView->RefreshAll();
  RefreshClaimAll();
  if (collected.empty()) return;
  if (UI* ui = UI::Existing()) {
    ui->CloseForm<UIAchievement>();
    ui->ShowForm(FormType::Of<UIAchievementComponent>(), collected);
  }
}

void UIAchievement::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("scrollRect", scrollRect);
  v.Field("achievement", achievement);
  v.Field("btnClaimAll", btnClaimAll);
}
