#pragma once
// The tasks screen: one row per task group (everyday goals, milestones, first steps), each with its
// current task, progress and claim. Rows follow TaskValueChange while the screen shows.
#include <array>

#include "ui/form/BaseUI.h"
#include "ui/tasks/UITask_Child.h"

class UITask : public BaseUI {
  TIDY_COMPONENT("UITask")
  TIDY_TYPE_NAME("UITask")

 public:
  static std::string getPath() { return "UI/UITask"; }
  static constexpr std::size_t kRows = 3;

  std::array<UITask_Child*, kRows> rows{};

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void OnLanguageChange() override { Refresh(); }
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Refresh();
  bool dirty = true;
};
