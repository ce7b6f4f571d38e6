#pragma once
// The achievement list: one row per achievement it was shown with, scrolled to the top. Shown again
// without a list (after a collected reward's notice) it keeps its rows and brings their values up
// to date.
#include <memory>
#include <string>
#include <vector>

#include "goals/achievement/AchievementInfo.h"
#include "platform/ui.h"
#include "ui/achievement/UIAchievement_Child.h"
#include "ui/form/BaseUI.h"
#include "ui/list/ListView.h"

class UIAchievement : public BaseUI {
  TIDY_COMPONENT("UIAchievement")
  TIDY_TYPE_NAME("UIAchievement")

 public:
  static std::string getPath() { return "UI/UIAchievement"; }
  static constexpr int kReadyRows = 4;

  engine::ScrollRect* scrollRect = nullptr;
  UIAchievement_Child* achievement = nullptr;
  // Collects every reached reward of the list at once; shown only while one is ready.
  engine::Button* btnClaimAll = nullptr;
  std::unique_ptr<ListView<Achievement::AchievementInfo*, UIAchievement_Child>> listView;

  const std::vector<Achievement::AchievementInfo*>& Shown() const { return achievements; }

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void OnLanguageChange() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void RefreshClaimAll();
  // The list the rows show; the view refers to it.
  std::vector<Achievement::AchievementInfo*> achievements;
};
