#pragma once
// A model object that binds itself to its scene object, found under the given node.
namespace engine {
class Node;
}

namespace K537_Game {

class IDataInter {
 public:
  virtual ~IDataInter() = default;
  virtual void LoadComponent(engine::Node* findTransform) = 0;
};

}  // namespace K537_Game
