/*
 * Picks one of three pictures by the number passed to OnShow, switching the other two off.
 */
#include "ui/house/UItool.h"

#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"

TIDY_REGISTER_COMPONENT(UItool)
TIDY_REGISTER_FORM(UItool)

void UItool::OnShow(const std::vector<std::any>& args) {
  const int* shown = args.empty() ? nullptr : std::any_cast<int>(&args[0]);
  // Zero matches none of the pictures, so a missing or wrongly typed argument leaves all three
  // hidden.
  const int n = shown ? *shown : 0;
  if (!shown) WarnLog("shown without a tool number");
  PanelWidgets::SetActive(tool1, n == 1);
  PanelWidgets::SetActive(tool2, n == 2);
  PanelWidgets::SetActive(tool3, n == 3);
}

void UItool::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("tool1", tool1);
  v.Field("tool2", tool2);
  v.Field("tool3", tool3);
}
