/*
 * Turns what happens in play into achievement progress for the open worlds. Payments arrive as
 * events, while pick-ups, hero level, houses and hired workers are read from the model in
 * OnUpdate. Both paths end in the per-world managers, whose changes of progress come back as an
 * event that refreshes the badge. Init must have built those managers first; until then nothing is
 * counted.
 */
#include "goals/achievement/AchievementManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "goals/redpoint/RedPointConst.h"
#include "goals/redpoint/RedPointManager.h"
#include "model/world/WorldManager.h"

namespace Achievement {

using K537_Game::WorldInfo;
using K537_Game::WorldManager;

AchievementManager::AchievementManager() {
  RegEvent(EventEnum::GetGold, [this](double gold) { OnGetGold(gold); });
  RegEvent(EventEnum::AchievementValueChange, [this] { RefreshRedPoint(); });
  RegEvent(EventEnum::UnlockWorld, [this](WorldInfo*) { RefreshRedPoint(); });
}

// Builds the managers before registering as the income modifier, so that a ratio asked for from
// then on finds its world. Clearing first lets a second call rebuild the lot, which ends the life
// of the AchievementInfo pointers handed out earlier.
void AchievementManager::Init() {
  managers.clear();
  for (const auto& [id, world] : WorldManager::Instance().Dict()) managers.emplace(id, std::make_unique<AchievementMgr>(id));
  if (managers.empty()) WarnLog("no worlds yet: WorldManager.Init must come first");
  K537_Game::IIncomeModifier::Set(this);
  RefreshRedPoint();
}

AchievementManager::~AchievementManager() { K537_Game::IIncomeModifier::Clear(this); }

// An unknown world gives 1, which leaves a multiplied income unchanged.
float AchievementManager::IncomeRatio(int worldID) const {
  const AchievementMgr* mgr = GetAchievementMgr(worldID);
  return mgr ? mgr->GetAchievementRatio() : 1.0f;
}

AchievementMgr* AchievementManager::GetAchievementMgr(int worldID) const {
  auto it = managers.find(worldID);
  return it == managers.end() ? nullptr : it->second.get();
}

// The pointers stay owned by the managers. Worlds come in ascending ID, the order of the map.
std::vector<AchievementInfo*> AchievementManager::ShownAchievements() const {
  std::vector<AchievementInfo*> shown;
  for (const auto& [id, mgr] : managers) {
    const WorldInfo* world = WorldManager::Instance().GetWorldInfoByID(id);
    if (!world || !world->IsUnlock()) continue;
    for (const auto& info : mgr->AchievementIDList()) shown.push_back(info.get());
  }
  return shown;
}

int AchievementManager::GetCanGetRewardCount() const {
  // Runs at every change of progress: counted in place, without building the shown list.
  int count = 0;
  for (const auto& [id, mgr] : managers) {
    const WorldInfo* world = WorldManager::Instance().GetWorldInfoByID(id);
    if (world && world->IsUnlock()) count += mgr->GetCanGetRewardCount();
  }
  return count;
}

float AchievementManager::GetAchievementRatio() const {
  const WorldInfo* world = WorldManager::Instance().CurrentUnlockWorldInfo();
  const AchievementMgr* mgr = world ? GetAchievementMgr(world->WorldID()) : nullptr;
  return mgr ? mgr->GetAchievementRatio() : 1.0f;
}

void AchievementManager::AddToOpenWorlds(AchievementType type, int value) {
  for (const auto& [id, mgr] : managers) {
    const WorldInfo* world = WorldManager::Instance().GetWorldInfoByID(id);
    if (world && world->IsUnlock()) mgr->AddAchievementInfo(type, value);
  }
}

// One payment adds 1 to ProduceTimes even when it is less than a whole coin. The test is written
// as a negation so that NaN is turned away too, which would otherwise stick in goldCarry.
void AchievementManager::OnGetGold(double gold) {
  // Spending and empty payments are not income.
  if (!(gold > 0)) return;
  AddToOpenWorlds(AchievementType::ProduceTimes, 1);
  // With 0.75 carried over, a payment of 2.5 makes 3.25: 3 coins are counted now and 0.25 waits
  // for the next payment.
  goldCarry += gold;
  const double whole = std::floor(goldCarry);
  goldCarry -= whole;
  // Capped while still a double, because converting a value beyond the int range is undefined.
  const int coins = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max())));
  if (coins > 0) AddToOpenWorlds(AchievementType::EarnGold, coins);
}

// The sum is right only while expBeforeLevel belongs to the hero's present level, so OnUpdate
// brings that up to date before calling.
std::int64_t AchievementManager::HeroPieces() const {
  const K537_Game::HeroInfo* hero = WorldManager::Instance().ClientCharacter();
  if (!hero) return -1;
  return expBeforeLevel + hero->CurrentExp();
}

void AchievementManager::OnUpdate() {
  // One experience point per piece, the level's need taken away at each level-up: the levels passed
  // and the experience in hand give every piece the hero ever picked up.
  if (const K537_Game::HeroInfo* hero = WorldManager::Instance().ClientCharacter()) {
    // The sum over passed levels is redone only when the level changes. If level 1 needs 10, going
    // from 9 experience at level 1 to 1 at level 2 moves the total from 9 to 11, so 2 pieces are
    // counted.
    if (hero->Level() != heroLevelOfSum) {
      expBeforeLevel = 0;
      for (int level = 1; level < hero->Level(); ++level) expBeforeLevel += K537_Game::HeroInfo::UpLevelExp(level);
      heroLevelOfSum = hero->Level();
    }
    const std::int64_t pieces = HeroPieces();
    // The first reading only sets the starting point; without the check for -1, everything picked
    // up in earlier sessions would be counted again.
    if (heroPieces >= 0 && pieces > heroPieces)
      AddToOpenWorlds(AchievementType::CollectRubbish,
                      static_cast<int>(std::min<std::int64_t>(pieces - heroPieces, std::numeric_limits<int>::max())));
    heroPieces = pieces;
    for (const auto& [id, mgr] : managers) {
      const WorldInfo* world = WorldManager::Instance().GetWorldInfoByID(id);
      if (world && world->IsUnlock()) mgr->SyncAchievementInfo(AchievementType::HeroLevel, hero->Level());
    }
  }
  // Runs without a hero as well. Reading the counts every frame is harmless, because
  // SyncAchievementInfo adds only what lies above the saved progress.
  for (const auto& [id, mgr] : managers) {
    WorldInfo* world = WorldManager::Instance().GetWorldInfoByID(id);
    if (!world || !world->IsUnlock()) continue;
    int houses = 0;
    houses += world->GetEmployHouse().IsUnlock() ? 1 : 0;
    houses += world->GetItemHouse().IsUnlock() ? 1 : 0;
    houses += world->GetTrashCanHouse().IsUnlock() ? 1 : 0;
    mgr->SyncAchievementInfo(AchievementType::UnlockHouse, houses);
    int hired = 0;
    for (const auto& worker : world->GetEmployHouse().HireCharacterInfos()) hired += worker->IsUnlock() ? 1 : 0;
    mgr->SyncAchievementInfo(AchievementType::HireWorker, hired);
  }
}

// Progress changes far more often than the number of collectable rewards, so the badge is touched
// only when that number differs. Starting shownCount at -1 makes the first call go through even
// for 0.
void AchievementManager::RefreshRedPoint() {
  const int count = GetCanGetRewardCount();
  if (count == shownCount) return;
  shownCount = count;
  RedPoint::RedPointManager::Instance().Tree().SetInvoke(RedPoint::RedPointConst::achievement, count);
}

}  // namespace Achievement
