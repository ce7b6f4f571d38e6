#pragma once
// The tool shop's preview models are worker bodies from the workers' own pools, in their turning
// preview pose. The boot registers the one instance with the panels.
#include "ui/house/IItemPreviewSource.h"

namespace K537_Game {

class WorkerPreviewSource : public IItemPreviewSource {
 public:
  static WorkerPreviewSource& Instance();

  engine::Node* TakePreview(int itemID, int workerID, engine::Node* parent) override;
  void ReturnPreview(engine::Node* model) override;
};

}  // namespace K537_Game
