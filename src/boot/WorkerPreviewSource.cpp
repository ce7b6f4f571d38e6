/*
 * Lends worker bodies from the ItemPrefabConfig table as preview models and hands them back to it.
 */
#include "boot/WorkerPreviewSource.h"

#include "core/config/ConfigManager.h"
#include "gameplay/worker/HireWorkComponent.h"
#include "gameplay/worker/ItemPrefabConfig.h"

namespace K537_Game {

WorkerPreviewSource& WorkerPreviewSource::Instance() {
  static WorkerPreviewSource source;
  return source;
}

engine::Node* WorkerPreviewSource::TakePreview(int itemID, int workerID, engine::Node* parent) {
  auto* table = ConfigManager::GetConfig<ItemPrefabConfig>();
  // A missing table and a failed lookup both end as null, so the caller must expect no preview.
  HireWorkComponent* worker = table ? table->GetNode(itemID, workerID, parent) : nullptr;
  if (!worker) return nullptr;
  worker->ShowUI();
  return worker->node();
}

void WorkerPreviewSource::ReturnPreview(engine::Node* model) {
  auto* table = ConfigManager::GetConfig<ItemPrefabConfig>();
  auto* worker = model ? model->GetComponent<HireWorkComponent>() : nullptr;
  // A null model, or one without a HireWorkComponent, is left untouched.
  if (table && worker) table->RecycleNode(worker);
}

}  // namespace K537_Game
