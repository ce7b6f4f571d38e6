#pragma once
// Where the tool shop's live preview gets its model: a worker carrying a tool, put under the preview
// camera's node in its turning preview pose, and given back when the panel closes or shows another
// tool. The worker gameplay registers the source; until one is registered the preview stays empty.
namespace engine {
class Node;
}

class IItemPreviewSource {
 public:
  virtual ~IItemPreviewSource() = default;
  // nullptr when no model of that worker number carries that tool.
  virtual engine::Node* TakePreview(int itemID, int workerID, engine::Node* parent) = 0;
  virtual void ReturnPreview(engine::Node* model) = 0;

  static void Register(IItemPreviewSource* source) { current = source; }
  static IItemPreviewSource* Current() { return current; }

 private:
  static inline IItemPreviewSource* current = nullptr;
};
