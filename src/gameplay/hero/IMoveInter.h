#pragma once
// Something that walks at a speed.
namespace K537_Game {

class IMoveInter {
 public:
  virtual ~IMoveInter() = default;
  virtual float Speed() const = 0;
};

}  // namespace K537_Game
