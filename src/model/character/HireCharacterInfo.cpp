/*
 * Handles a worker's hiring, levelling, walking speed, bag size and placing in the scene.
 * UnlockWork and LevelUp share Pay and change saved data only after it succeeds, or at once with
 * passMoney. The tool is not the worker's own: it is asked from the item house each time, and a
 * null house means bare hands. Hiring does not place the worker; LoadComponent does that, and
 * ignores a worker not yet hired.
 */
#include "model/character/HireCharacterInfo.h"

#include <any>
#include <cmath>

#include <glm/glm.hpp>

#include "core/sound/GameSound.h"
#include "core/text/TextFormat.h"
#include "model/buff/BuffManager.h"
#include "model/character/ItemConfig.h"
#include "model/house/EmployHouse.h"
#include "model/house/ItemHouse.h"
#include "model/player/PlayerManager.h"
#include "model/scene/IHouseView.h"
#include "model/scene/IModelScene.h"
#include "model/scene/IWorkerView.h"
#include "model/scene/SceneLookup.h"
#include "model/world/WorldManager.h"

namespace K537_Game {

HireCharacterInfo::HireCharacterInfo(int worldID, int id, K537_Game::ItemHouse* itemHouse)
    : BaseCharacterInfo(TextFormat::Format("HireCharacterInfo_{0}_{1}_level", worldID, id), 1),
      worldID(worldID),
      id(id),
      itemHouse(itemHouse),
      unlockData(TextFormat::Format("HireCharacterInfo_{0}_{1}_unlock", worldID, id), false) {
  // A damaged level near the int range would overflow the next level-up and the worker's pay.
  levelData.HoldToRange(1, kMaxLevel);
}

// Doubles with each world: 100 in world 1, 200 in world 2, 800 in world 4.
double HireCharacterInfo::GetUnlockCost() const { return std::pow(2.0, worldID - 1) * 100; }

double HireCharacterInfo::GetLevelUpCost() const {
  // The power in double, the world's base price in single precision, the product and floor in double.
  double power = std::pow(1.1, Level());
  // Each level multiplies the price by 1.1 on top of this base: world 2 at level 1 costs floor(1.1
  // * 200) = 220.
  float base = static_cast<float>(std::pow(2.0, worldID - 1) * 100);
  return std::floor(power * base);
}

// Level 1 adds nothing and each further level adds 2%, so level 11 gives 0.2.
float HireCharacterInfo::GetAddPercentage() const { return static_cast<float>(Level() - 1) * 0.02f; }

bool HireCharacterInfo::Pay(double price, GoldChangeType why) {
  PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
  if (!wallet.CheckEnoughCount(PrizeType::Gold, price, true)) return false;
  // Spending is a negative AddGold, reached only after the wallet has accepted the price.
  wallet.AddGold(-price, why);
  return true;
}

bool HireCharacterInfo::UnlockWork(bool passMoney) {
  if (IsUnlock()) return false;
  if (!passMoney && !Pay(GetUnlockCost(), GoldChangeType::WorkUnLock)) return false;
  StartUnlock();
  GameSound::Play("Hire");
  return true;
}

bool HireCharacterInfo::LevelUp(bool passMoney) {
  // Checked before Pay, so no gold is taken for a level beyond the maximum.
  if (Level() >= kMaxLevel) return false;
  if (!passMoney && !Pay(GetLevelUpCost(), GoldChangeType::WorkLevel)) return false;
  levelData.SetValue(Level() + 1);
  return true;
}

float HireCharacterInfo::GetMoveSpeed(int itemID) const {
  float s = Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Speed)
                ? WorldManager::Instance().GetFlyRatio(FlyGold::FlyRewardType::Speed)
                : 0.0f;
  // Level, buff and tool bonuses are summed before scaling: level 11 with a 0.3 tool and no buff
  // walks at (0.2 + 0.3 + 1) * 2 = 3.
  return (GetAddPercentage() + s + ItemConfig::Item(itemID).MoveSpeedRatio + 1) * InitSpeed();
}

float HireCharacterInfo::SpeedBonus() const {
  return GetAddPercentage() + ItemConfig::Item(itemHouse ? itemHouse->UsingItemID() : 0).MoveSpeedRatio;
}

float HireCharacterInfo::MoveSpeed() const { return GetMoveSpeed(itemHouse ? itemHouse->UsingItemID() : 0); }

int HireCharacterInfo::BagCapacity() const {
  // One piece per level on top of the tool's row: capacity 20 at level 5 holds 25. Without a
  // running tool, row 0's capacity is the base.
  return ItemConfig::Item(itemHouse ? itemHouse->UsingItemID() : 0).Capacity + Level();
}

void HireCharacterInfo::LoadComponent(engine::Node* findTransform) {
  // Must be stored before the call below, which searches for the houses under this node; the empty
  // name selects the employ house.
  levelNode = findTransform;
  LoadComponent(std::string());
}

void HireCharacterInfo::LoadComponent(const std::string& hireCharacterBirth) {
  if (!IsUnlock()) return;
  IModelScene* scene = IModelScene::Current();
  if (!scene) return;
  engine::Node* birth = nullptr;
  if (hireCharacterBirth == "item") {
    if (auto* house = SceneLookup::FirstUnder<IHouseView<K537_Game::ItemHouse>>(levelNode, true))
      birth = house->HireCharacterBirth();
  } else if (auto* house = SceneLookup::FirstUnder<IHouseView<EmployHouse>>(levelNode, true)) {
    birth = house->HireCharacterBirth();
  }
  // A missing birth point only warns, and the worker is then placed at the origin. A missing
  // "item" house does not fall back to the employ house.
  if (!birth) WarnLog(TextFormat::Format("worker {0} of world {1} has no birth point", id, worldID));
  int itemID = itemHouse ? itemHouse->UsingItemID() : 0;
  auto* view = SceneLookup::FirstUnder<IWorkerView>(scene->TakeWorker(itemID, id), true);
  if (!view) {
    ErrLog(TextFormat::Format("no worker object {0} for tool {1}", id, itemID));
    return;
  }
  view->LoadData(this);
  view->InitData({std::any(birth ? birth->position() : glm::vec3(0.0f))});
}

}  // namespace K537_Game
