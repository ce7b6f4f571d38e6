/*
 * Turns the hero's saved level, experience and tool rental into speed, bag size and a scene
 * object. Each piece picked up passes through GetRubbish, which adds experience and calls LevelUp
 * once the level's need is met. Speed and capacity are worked out on every call from level, tool
 * and buffs, so an expired rental needs no clean-up. ChangeItem only saves the rental; the object
 * in the scene changes when LoadComponent runs.
 */
#include "model/character/HeroInfo.h"

#include <algorithm>
#include <any>
#include <cmath>

#include <glm/glm.hpp>

#include "core/config/ConfigManager.h"
#include "core/events/EventManager.h"
#include "core/sound/GameSound.h"
#include "core/text/TextFormat.h"
#include "model/TimeTicks.h"
#include "model/buff/BuffManager.h"
#include "model/character/ItemConfig.h"
#include "model/house/TrashCanHouse.h"
#include "model/scene/IHeroView.h"
#include "model/scene/IModelScene.h"
#include "model/scene/ISceneRootView.h"
#include "model/scene/SceneLookup.h"
#include "model/world/WorldInfo.h"
#include "model/world/WorldManager.h"
#include "platform/clock.h"

namespace K537_Game {

HeroInfo::HeroInfo()
    : BaseCharacterInfo("ClientCharacterInfo_level", 1),
      expData("ClientCharacterInfo_expData", 0),
      usingItemData("ClientCharacterInfo_usingItemData", 0),
      itemEndTimeData("ClientCharacterInfo_itemEndTimeData", 0) {
  // The game never stores a level past the top one; a damaged one would size the bag out of all
  // proportion (and overflow it near the int range).
  levelData.HoldToRange(1, kMaxLevel);
  expData.HoldToRange(0, kMaxExp);
  // A tool id the item table does not know would be read as no tool anyway; say so, once, at load.
  if (const ItemConfig* items = ConfigManager::GetConfig<ItemConfig>();
      items && usingItemData.Data() != 0 && !items->tableDict.contains(usingItemData.Data()))
    usingItemData.ReplaceLoaded(0, "is not a tool of the item table");
}

void HeroInfo::LevelUp() {
  // Level 998 still passes and becomes 999; at 999 nothing is saved, played or emitted, which
  // keeps the level within kMaxLevel.
  if (Level() + 1 >= 1000) return;
  levelData.SetValue(Level() + 1);
  GameSound::Play("LevelUp");
  EventManager::Instance().EmitEvent(EventEnum::ClientCharacterLevelUp);
}

std::int64_t HeroInfo::UpLevelExp(int level) {
  // Each step as the game has always computed it: the division in single precision, the rest in double.
  double t = std::floor(static_cast<float>(level - 1) / 10.0f);
  // The factor starts at 5 and grows by one every ten levels: level 1 needs 5 * 1 + 45 = 50, level
  // 11 needs 6 * 11 + 45 = 111. At level 71 rounding leaves the sum just above 897, so ceil gives
  // 898.
  double x = (t * 0.2 + 1) * 5;
  return static_cast<std::int64_t>(std::ceil(x * level + 45));
}

void HeroInfo::GetRubbish(int rubbishID) {
  BaseCharacterInfo::GetRubbish(rubbishID);
  expData.SetValue(expData.Data() + 1);
  std::int64_t need = UpLevelExp();
  if (expData.Data() >= need) {
    // Taken off before LevelUp emits its event, so a listener reading CurrentExp sees the
    // remainder carried into the new level.
    expData.SetValue(expData.Data() - need);
    LevelUp();
  }
}

float HeroInfo::MoveSpeed() const {
  float s = Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Speed)
                ? WorldManager::Instance().GetFlyRatio(FlyGold::FlyRewardType::Speed)
                : 0.0f;
  // Bonuses add up instead of multiplying: a buff of 0.5 and a tool of 0.2 give (0.5 + 0.2 + 1) *
  // 2 = 3.4.
  return (s + ItemConfig::Item(UsingItemID()).MoveSpeedRatio + 1) * InitSpeed();
}

int HeroInfo::BagCapacity() const {
  int factor = Buff::BuffManager::Instance().CheckBuffIsActive(Buff::BuffType::Capacity) ? 2 : 1;
  // Row 0's capacity is subtracted so that a tool counts only for what it holds beyond bare hands,
  // and the buff doubles the level part alone. At level 1 with a tool of 15 and row 0 at 5, that
  // is 15 + 30 - 5 = 40, or 70 with the buff.
  return ItemConfig::Item(UsingItemID()).Capacity + GetLevelCapacity(Level()) * factor - ItemConfig::Item(0).Capacity;
}

// The saved id is not cleared on expiry; this time check hides it, from the exact end tick on.
int HeroInfo::UsingItemID() const { return LeftTime() <= 0 ? 0 : usingItemData.Data(); }

std::int64_t HeroInfo::LeftTime() const { return itemEndTimeData.Data() - engine::Clock::NowTicks(); }

void HeroInfo::ChangeItem(int itemID) {
  IModelScene* scene = IModelScene::Current();
  std::optional<float> seconds = scene ? scene->HeroToolTime(itemID) : std::nullopt;
  if (!seconds) {
    ErrLog(TextFormat::Format("no hero tool {0}: the rental is not changed", itemID));
    return;
  }
  itemEndTimeData.SetValue(TimeTicks::ExtendEnd(itemEndTimeData.Data(), *seconds));
  usingItemData.SetValue(itemID);
  GameSound::Play("Tool");
}

double HeroInfo::ProduceSpeedSec() {
  WorldInfo* world = WorldManager::Instance().CurrentUnlockWorldInfo();
  if (!world) return 0;
  // Built on InitConvertGold, so the boost and income bonuses that GetConvertGold applies are left
  // out.
  return Level() * world->GetTrashCanHouse().InitConvertGold() * 2;
}

void HeroInfo::LoadComponent(engine::Node* findTransform) {
  IModelScene* scene = IModelScene::Current();
  if (!scene) return;
  glm::vec3 position(0.0f);
  if (auto* existing = scene->FindHero()) {
    engine::Node* old = SceneLookup::NodeOf(existing);
    // Read before ReturnHero hands the node back to the scene, after which its position can no
    // longer be relied on.
    if (old) position = old->position();
    scene->ReturnHero(old);
  } else if (auto* root = SceneLookup::FirstUnder<ISceneRootView>(findTransform, true); root && root->CharacterBirth()) {
    position = root->CharacterBirth()->position();
  } else {
    WarnLog("no hero in the scene and no birth point: the hero starts at the origin");
  }
  engine::Node* hero = scene->TakeHero(UsingItemID());
  auto* view = SceneLookup::FirstUnder<IHeroView>(hero, true);
  if (!view) {
    ErrLog(TextFormat::Format("no hero object for tool {0}", UsingItemID()));
    return;
  }
  view->LoadData(this);
  view->InitData({std::any(position)});
}

}  // namespace K537_Game
