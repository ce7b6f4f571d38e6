#include "model/house/TrashCanHouse.h"

#include <any>
#include <cmath>

#include "core/text/TextFormat.h"
#include "model/buff/BuffManager.h"
#include "model/player/PlayerManager.h"
#include "model/world/IIncomeModifier.h"
#include "model/scene/IHouseView.h"
#include "model/scene/ILevelView.h"
#include "model/scene/IModelScene.h"
#include "model/scene/ITrashCanView.h"
#include "model/scene/SceneLookup.h"
#include "model/world/WorldManager.h"

namespace K537_Game {

TrashCanHouse::TrashCanHouse(int worldID)
    : BaseHouse(worldID, kHouseName), levelData(TextFormat::Format("TrashCanHouse_{0}_level", worldID), 1) {
  // A damaged level would price a piece at 10^(level - 1): keep it to the levels that exist.
  levelData.HoldToRange(1, kMaxLevel);
}

double TrashCanHouse::GetUnlockCost() const {
  int w = WorldID();
  return std::pow(3.0, std::floor((w - 1) * 0.5)) * w * 250;
}

double TrashCanHouse::GetLevelConvertGold(int level) const {
  float gold = std::pow(10.0f, static_cast<float>(level - 1)) * static_cast<float>(WorldID());
  return gold;
}

namespace {
// Ratios arrive in single precision (1.05f is 1.0499999523); read back to the six digits a designer
// writes, so that 100 gold a piece with +5% is 105 and not 104.99999.
double DesignerRatio(float ratio) { return std::round(static_cast<double>(ratio) * 1e6) / 1e6; }
}  // namespace

double TrashCanHouse::GetConvertGold() const {
  double gold = InitConvertGold();
  if (Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Boost))
    gold *= DesignerRatio(WorldManager::Instance().GetFlyRatio(FlyGold::FlyRewardType::Boost));
  if (const IIncomeModifier* bonus = IIncomeModifier::Current()) {
    // A broken bonus must never take money away or poison the wallet.
    const float ratio = bonus->IncomeRatio(WorldID());
    if (std::isfinite(ratio) && ratio > 0.0f) gold *= DesignerRatio(ratio);
  }
  return gold;
}

double TrashCanHouse::GetLevelUpCost() const {
  double w = WorldID();
  return w * w * 4000;
}

bool TrashCanHouse::LevelUp(bool passMoney) {
  if (Level() > 1) return false;
  if (!passMoney) {
    double price = GetLevelUpCost();
    PlayerInfo::IGoldInterface& wallet = PlayerInfo::PlayerManager::Instance().GoldInterface();
    if (!wallet.CheckEnoughCount(PrizeType::Gold, price, true)) return false;
    wallet.AddGold(-price, GoldChangeType::CanUpgrade);
  }
  levelData.SetValue(Level() + 1);
  LoadTrashCanComponent();
  return true;
}

void TrashCanHouse::ConvertRubbish() { PlayerInfo::PlayerManager::Instance().GoldInterface().AddGold(GetConvertGold(), GoldChangeType::SellGoldCan);
}

void TrashCanHouse::LoadComponent(engine::Node* findTransform) {
  if (auto* view = SceneLookup::FirstUnder<IHouseView<TrashCanHouse>>(findTransform, false)) {
    view->LoadData(this);
    view->InitData({});
  } else {
    WarnLog("no trash-can house in the level");
  }
  levelTransform = findTransform;
  LoadTrashCanComponent();
}

void TrashCanHouse::LoadTrashCanComponent() {
  auto* level = SceneLookup::FirstUnder<ILevelView>(levelTransform, true);
  IModelScene* scene = IModelScene::Current();
  if (!level || !scene) return;  // before the scene hand-off, or a headless run without a scene
  engine::Node* levelNode = SceneLookup::NodeOf(level);
  if (auto* old = SceneLookup::FirstUnder<ITrashCanView>(levelNode, false)) scene->ReturnTrashCan(SceneLookup::NodeOf(old));
  engine::Node* can = scene->TakeTrashCan(WorldID(), Level(), levelNode);
  auto* view = SceneLookup::FirstUnder<ITrashCanView>(can, true);
  if (!view) {
    ErrLog(TextFormat::Format("no trash can for world {0} level {1}", WorldID(), Level()));
    return;
  }
  view->LoadData(this);
  view->InitData({std::any(level->TrashCanBirth())});
}

}  // namespace K537_Game
