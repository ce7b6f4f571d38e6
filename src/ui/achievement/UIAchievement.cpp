/*
 * Awake builds the list view and OnShow fills it, so Awake has to run first.
 */
#include "ui/achievement/UIAchievement.h"

#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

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
  // The cast matches only this exact vector type; no argument or another type gives null, which
  // means a refresh of the present rows.
  const auto* list = args.empty() ? nullptr : std::any_cast<std::vector<AchievementInfo*>>(&args[0]);
  if (!list) {
    listView->RefreshAll();
    return;
  }
  // Copied into the member because the caller's arguments need not outlive this call.
  achievements = *list;
  listView->SetData(achievements, true);
}

void UIAchievement::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("scrollRect", scrollRect);
  v.Field("achievement", achievement);
}
