/*
 * Opens the tasks screen, or does nothing when no UI exists.
 */
#include "ui/tasks/UITaskEntry.h"

#include "platform/resources.h"
#include "ui/form/UI.h"
#include "ui/tasks/UITask.h"

TIDY_REGISTER_COMPONENT(UITaskEntry)

void UITaskEntry::Open() {
  if (UI* ui = UI::Existing()) ui->ShowForm<UITask>();
}
