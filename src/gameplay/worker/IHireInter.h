#pragma once
// What a worker's task machine asks of the worker beyond its bag and its walking.
#include "gameplay/character/IBagUIInter.h"
#include "gameplay/worker/IAIMoveInter.h"

namespace K537_Game {

class RubbishComponent;
class TrashCanComponent;

class IHireInter : public virtual IBagUIInter, public IAIMoveInter {
 public:
  // A piece lying in the worker's world, drawn at random; nullptr when none lies there.
  virtual RubbishComponent* GetRubbishComponent() = 0;
  // Replaced at the item house by a worker object carrying the house's current tool.
  virtual void RefreshItem() = 0;
  // The item house's tool differs from the one this object carries (and there is a body for it).
  virtual bool CheckItemID() = 0;
  virtual int BagRubbishCount() const = 0;
  // The endless turn of the preview.
  virtual void ShowUIInfo() = 0;
  // Shows which piece the worker is after (nullptr: none).
  virtual void SetRubbishComponent(RubbishComponent* piece) = 0;
  // The trash can of the worker's world, and where its item house hands out tools; nullptr when
  // the world has none.
  virtual TrashCanComponent* GetTrashCanComponent() = 0;
  virtual engine::Node* GetItemHouseBirth() = 0;
};

}  // namespace K537_Game
