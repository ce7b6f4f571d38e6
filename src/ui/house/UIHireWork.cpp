/*
 * Awake builds the list view once; each OnShow then refills the worker list from the house passed
 * as first argument and hands it to the view.
 */
#include "ui/house/UIHireWork.h"

#include "platform/resources.h"
#include "ui/form/FormRegistry.h"

using K537_Game::EmployHouse;
using K537_Game::HireCharacterInfo;

TIDY_REGISTER_COMPONENT(UIHireWork)
TIDY_REGISTER_FORM(UIHireWork)

void UIHireWork::Awake() {
  BaseUI::Awake();
  if (!Content || !child) ErrLog("Content or child is not set; the worker list stays empty");
  layoutView = std::make_unique<LayoutView<HireCharacterInfo*, UIHireWork_Child>>(
      Content, child, ViewInfo<HireCharacterInfo*, UIHireWork_Child>(ListViewDir::Vertical), kReadyRows);
}

void UIHireWork::OnShow(const std::vector<std::any>& args) {
  // The pointer form of any_cast yields null for another type instead of throwing, so a wrong
  // argument ends as an empty list.
  const auto* shown = args.empty() ? nullptr : std::any_cast<EmployHouse*>(&args[0]);
  house = shown ? *shown : nullptr;
  if (!house) WarnLog("shown without an EmployHouse; the worker list is empty");
  // These are borrowed pointers; the house keeps the workers.
  workers.clear();
  if (house)
    for (const auto& worker : house->HireCharacterInfos()) workers.push_back(worker.get());
  layoutView->SetData(workers);
}

void UIHireWork::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("Content", Content);
  v.Field("child", child);
}
