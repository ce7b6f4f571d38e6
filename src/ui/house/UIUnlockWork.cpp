/*
 * Shows a hired worker's picture and name, and holds that worker back until the panel closes.
 * OnShow adds to the waiting list, and OnClose empties it by calling LoadComponent on each entry.
 */
#include "ui/house/UIUnlockWork.h"

#include <algorithm>

#include "core/math/ExtendMethod.h"
#include "core/text/TextFormat.h"
#include "platform/resources.h"
#include "ui/form/FormRegistry.h"
#include "ui/house/PanelWidgets.h"


TIDY_REGISTER_COMPONENT(UIUnlockWork)
TIDY_REGISTER_FORM(UIUnlockWork)

void UIUnlockWork::OnShow(const std::vector<std::any>& args) {
  auto* const* shown = args.empty() ? nullptr : std::any_cast<K537_Game::HireCharacterInfo*>(&args[0]);
  hireCharacterInfo = shown ? *shown : nullptr;
  if (!hireCharacterInfo) {
    WarnLog("shown without a HireCharacterInfo");
    return;
  }
  // Showing the same worker twice queues it once, so closing loads it once.
  if (std::find(waitingWorkers.begin(), waitingWorkers.end(), hireCharacterInfo) == waitingWorkers.end())
    waitingWorkers.push_back(hireCharacterInfo);
  const int id = hireCharacterInfo->Id();
  ExtendMethod::SetImage(worker, TextFormat::Format("worker_unlock_{0}", id), false);
  PanelWidgets::SetText(lb_name, PanelWidgets::WorkerName(id));
}

void UIUnlockWork::OnClose() {
  std::vector<K537_Game::HireCharacterInfo*> arriving;
  // The member is emptied before the loop, so a worker queued during LoadComponent joins a fresh
  // list and cannot disturb this iteration.
  arriving.swap(waitingWorkers);
  for (K537_Game::HireCharacterInfo* hired : arriving) hired->LoadComponent(std::string());
}

void UIUnlockWork::Fields(engine::FieldVisitor& v) {
  BaseUI::Fields(v);
  v.Field("worker", worker);
  v.Field("lb_name", lb_name);
}
