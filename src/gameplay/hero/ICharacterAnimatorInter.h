#pragma once
// A character whose animator follows its state.
namespace K537_Game {

class ICharacterAnimatorInter {
 public:
  virtual ~ICharacterAnimatorInter() = default;
  virtual void SetAnimatorState(int id) = 0;
};

}  // namespace K537_Game
