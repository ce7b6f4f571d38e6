/*
 * Takes a snapshot of the town for each call of Read. The scene components come from handles
 * cached in Found, which Find renews one kind at a time; their positions and states are read fresh
 * on each call, and prices come straight from the world model. The snapshot stays not ready, with
 * its lists empty, until the managers, the hero's model and an active hero node all exist.
 */
#include "drive/TownView.h"

#include "gameplay/hero/AdGetItem.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "model/player/PlayerManager.h"
#include "model/world/WorldManager.h"
#include "platform/effects.h"
#include "platform/scene.h"

namespace drive {

namespace {

// Takes the world of the nearest LevelComponent at or above the node; 0 when there is none.
int WorldOf(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (auto* level = n->GetComponent<K537_Game::LevelComponent>()) return level->WorldID;
  return 0;
}

// Adds one offer for each unlocked world; locked worlds are left out, so an offer's index in the
// list is not its world id.
void ReadOffers(TownView& v) {
  for (const auto& [id, world] : K537_Game::WorldManager::Instance().Dict()) {
    if (!world->IsUnlock()) continue;
    TownView::WorldOffer o;
    o.world = id;
    auto& employ = world->GetEmployHouse();
    auto& item = world->GetItemHouse();
    const auto& can = world->GetTrashCanHouse();
    o.employOpen = employ.IsUnlock();
    o.itemOpen = item.IsUnlock();
    o.canOpen = can.IsUnlock();
    for (const auto& worker : employ.HireCharacterInfos()) {
      if (!worker->IsUnlock()) {
        // A negative value stands for no price yet, so the first unhired worker's cost is taken as
        // it is and later ones replace it only when lower: 500, 200, 300 ends at 200.
        if (o.nextHireCost < 0 || worker->GetUnlockCost() < o.nextHireCost) o.nextHireCost = worker->GetUnlockCost();
        continue;
      }
      // A cost of zero or less is not taken as a price; with no other candidate the field stays
      // -1.
      const double cost = worker->GetLevelUpCost();
      if (cost > 0 && (o.cheapestLevelCost < 0 || cost < o.cheapestLevelCost)) o.cheapestLevelCost = cost;
    }
    o.toolRunning = item.UsingItemID() > 0;
    o.canAtTop = can.Level() >= can.MaxLevel();
    o.canUpgradeCost = o.canAtTop ? -1 : can.GetLevelUpCost();
    v.offers.push_back(o);
  }
}

}  // namespace

// Handles are weak because components may be destroyed between two searches, so each Get() is
// checked before use. Defining the struct here keeps the gameplay headers out of TownView.h.
struct TownWatcher::Found {
  engine::Weak<K537_Game::HumanComponent> hero;
  std::vector<engine::Weak<K537_Game::LevelComponent>> levels;
  std::vector<engine::Weak<K537_Game::TrashCanComponent>> cans;
  std::vector<engine::Weak<K537_Game::UnlockComponent>> pads;
  std::vector<std::pair<engine::Weak<K537_Game::OpenUIComponent>, int>> mats;
  engine::Weak<engine::LineRenderer> guide;
  std::vector<engine::Weak<K537_Game::AdGetItem>> pickups;
};

namespace {
template <class T>
std::vector<engine::Weak<T>> FindAll(const engine::Scene& scene) {
  std::vector<engine::Weak<T>> out;
  for (T* c : scene.FindComponents<T>(true)) out.emplace_back(c);
  return out;
}
}  // namespace

// Replaces the whole cached result for one kind. What is found may be switched off at the time;
// Read filters on the current state, so something switched on later shows up without a new search.
void TownWatcher::Find(const engine::Scene& scene, int kind) {
  Found& f = *found_;
  switch (kind) {
    case kHero: f.hero = scene.FindComponent<K537_Game::HumanComponent>(); break;
    case kLevels: f.levels = FindAll<K537_Game::LevelComponent>(scene); break;
    case kCans: f.cans = FindAll<K537_Game::TrashCanComponent>(scene); break;
    case kPads: f.pads = FindAll<K537_Game::UnlockComponent>(scene); break;
    case kMats:
      f.mats.clear();
      // The world is stored with the mat, which saves walking up its parents on each Read.
      for (auto* mat : scene.FindComponents<K537_Game::OpenUIComponent>(true)) f.mats.emplace_back(mat, WorldOf(mat->node()));
      break;
    case kPickups: f.pickups = FindAll<K537_Game::AdGetItem>(scene); break;
    case kGuide: {
      engine::Node* line = scene.FindByName("GuideLine");
      f.guide = line ? line->GetComponent<engine::LineRenderer>() : nullptr;
      break;
    }
  }
}

TownView TownWatcher::Read(const engine::Scene& scene, double now) {
  TownView v;
  if (!K537_Game::WorldManager::HasInstance() || !PlayerInfo::PlayerManager::HasInstance()) return v;
  const K537_Game::HeroInfo* heroInfo = K537_Game::WorldManager::Instance().ClientCharacter();
  if (!heroInfo) return v;
  if (!found_) found_ = std::make_shared<Found>();  // the first round runs over the next frames too
  // A round takes seven calls, one per kind, and the wait starts when the last kind is done: a
  // round ending at 10.0 is followed by one at 13.0. Something newly placed can therefore go
  // unseen for a little over three seconds.
  if (now >= nextFind_) {
    Find(scene, nextKind_);
    if (++nextKind_ == kKinds) {
      nextKind_ = 0;
      nextFind_ = now + kFindEvery;
    }
  }
  // Nothing can be reported without the hero, so a missing one is searched for on each call and
  // not left to its turn in the round.
  if (!found_->hero) Find(scene, kHero);
  auto* hero = found_->hero.Get();
  if (!hero || !hero->node()->activeInHierarchy()) return v;
  v.ready = true;
  v.hero = hero->node()->position();
  v.bag = heroInfo->BagRubbishCount();
  v.capacity = heroInfo->BagCapacity();
  v.gold = PlayerInfo::PlayerManager::Instance().Gold();

  for (const auto& weak : found_->levels)
    if (const auto* level = weak.Get())
      for (const K537_Game::RubbishComponent* piece : level->rubbishComponentList)
        if (piece->isActiveAndEnabled() && piece->RubbishState() == K537_Game::RubbishState::BeCollect)
          v.rubbish.push_back(piece->node()->position());
  for (const auto& weak : found_->cans)
    if (auto* can = weak.Get(); can && can->isActiveAndEnabled()) v.cans.push_back(can->node()->position());
  for (const auto& weak : found_->pads) {
    auto* pad = weak.Get();
    // Pads already unlocked, or with no info attached, are not on offer.
    if (!pad || !pad->isActiveAndEnabled() || !pad->info || pad->info->IsUnlock()) continue;
    // What is left to pay: a cost of 100 with 40 already put in gives 60. The pad's address serves
    // as its id.
    v.pads.push_back({pad->node()->position(), pad->info->GetUnlockCost() - pad->info->ReadyCostGold(), pad});
  }
  for (const auto& [weak, world] : found_->mats) {
    auto* mat = weak.Get();
    if (!mat || !mat->isActiveAndEnabled()) continue;
    MatView m;
    m.position = mat->node()->position();
    m.world = world;
    switch (mat->openUIType) {
      case K537_Game::OpenUIType::Employ: m.kind = MatKind::Employ; break;
      case K537_Game::OpenUIType::Item: m.kind = MatKind::Item; break;
      case K537_Game::OpenUIType::TrashCan: m.kind = MatKind::TrashCan; break;
      // Continues the loop over the mats, so a mat that opens some other panel is not added.
      default: continue;
    }
    v.mats.push_back(m);
  }
  if (auto* renderer = found_->guide.Get();
      renderer && renderer->isActiveAndEnabled() && renderer->positionCount() >= 2)
    v.guideTarget = renderer->WorldPositions().back();
  v.heroTool = heroInfo->UsingItemID() > 0;
  for (const auto& weak : found_->pickups)
    if (auto* pickup = weak.Get(); pickup && pickup->IsOffered()) v.pickups.push_back(pickup->node()->position());
  ReadOffers(v);
  return v;
}

}  // namespace drive
