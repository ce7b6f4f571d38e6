#pragma once
// The town: worlds 1 to 3 and the hero. Answers the production rate every idle reward is measured
// by, and the flying-reward scheduler's questions.
#include <map>
#include <memory>

#include "core/Singleton.h"
#include "model/character/HeroInfo.h"
#include "model/fly/IFlyInterface.h"
#include "model/world/IDataInter.h"
#include "model/world/IProduceTimeInterface.h"
#include "model/world/WorldInfo.h"

namespace K537_Game {

class WorldManager : public Singleton<WorldManager>,
                     public IDataInter,
                     public FlyGold::IFlyInterface,
                     public IProduceTimeInterface {
  TIDY_TYPE_NAME("K537_Game.WorldManager")

 public:
  static constexpr int kWorldCount = 3;

  // Worlds 1, 2, 3, then the hero. The item table must be loaded before.
  void Init() override;

  WorldInfo* GetWorldInfoByID(int worldID) const;
  // The highest unlocked world; nullptr when none is.
  WorldInfo* CurrentUnlockWorldInfo() const;
  // nullptr before Init.
  HeroInfo* ClientCharacter() const { return clientCharacter.get(); }
  const std::map<int, std::unique_ptr<WorldInfo>>& Dict() const { return dict; }

  // The hero's share plus every unlocked world's workers, without the boost.
  double ProduceSpeedSec() override;

  // Binds the scene root (found, or made from the scene template), then the hero and every world.
  void LoadComponent(engine::Node* findTransform) override;

  bool IsFlyStart() override { return true; }
  float GetFlyBuffTime(FlyGold::FlyRewardType type) override;
  float GetFlyRatio(FlyGold::FlyRewardType type) override;

  // Debug: 1000 gold.
  void AddGold();

 private:
  friend class Singleton<WorldManager>;
  WorldManager() = default;

  std::map<int, std::unique_ptr<WorldInfo>> dict;
  std::unique_ptr<HeroInfo> clientCharacter;
};

}  // namespace K537_Game
