/*
 * Fills the two labels from the house given as first argument; it reads the model and changes
 * nothing.
 */
#include "ui/house/UIRubbish.h"

#include "core/text/TextFormat.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"


TIDY_REGISTER_COMPONENT(UIRubbish)
TIDY_REGISTER_FORM(UIRubbish)

void UIRubbish::OnShow(const std::vector<std::any>& args) {
  auto* const* shown = args.empty() ? nullptr : std::any_cast<K537_Game::TrashCanHouse*>(&args[0]);
  trashCanHouse = shown ? *shown : nullptr;
  if (!trashCanHouse) {
    WarnLog("shown without a TrashCanHouse");
    return;
  }
  // The level is already the raised one, since UITrashInfo shows this form after LevelUp succeeds:
  // a can now at level 4 shows the values of levels 3 and 4.
  const int level = trashCanHouse->Level();
  // Plain numbers here, not money suffixes: the two values sit side by side.
  PanelWidgets::SetText(lb_before, TextFormat::Format("{0}", trashCanHouse->GetLevelConvertGold(level - 1)));
  PanelWidgets::SetText(lb_after, TextFormat::Format("{0}", trashCanHouse->GetLevelConvertGold(level)));
}

void UIRubbish::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("lb_before", lb_before);
  v.Field("lb_after", lb_after);
}
