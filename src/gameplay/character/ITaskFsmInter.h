#pragma once
// A carrier's task machine (the hero's or a worker's) as the carrier drives it: the contacts of the
// carrier's trigger and one update per frame.
namespace engine {
class Collider;
}

namespace K537_Game {

class ITaskFsmInter {
 public:
  virtual ~ITaskFsmInter() = default;
  virtual void OnTriggerEnter(engine::Collider& other) = 0;
  virtual void Update() = 0;
};

}  // namespace K537_Game
