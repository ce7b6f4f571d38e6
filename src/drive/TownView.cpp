/*
 * Builds a fresh snapshot of the town for each call of Read(). Scene components are searched for
 * in rounds and kept as weak handles in Found; each read then takes positions and states from
 * those handles and figures from the UI elements passed in. The hero and its bag label come first,
 * because without them the view is returned with `ready` false and the rest unread. Pads join both
 * sources: the pad gives the place, the label under it the price.
 */
#include "drive/TownView.h"

#include "drive/ScreenText.h"
#include "gameplay/hero/AdGetItem.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "platform/effects.h"
#include "platform/scene.h"

namespace drive {

namespace {

// The nearest level component going upwards decides; 0 means the node lies under no level.
int WorldOf(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (auto* level = n->GetComponent<K537_Game::LevelComponent>()) return level->WorldID;
  return 0;
}

const engine::Node* NodeOf(const UiElement& e) { return e.rectTransform ? e.rectTransform->node() : nullptr; }

// A node counts as being under itself, and a null node is under nothing.
bool Under(const engine::Node* node, const engine::Node* ancestor) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

}  // namespace

// What the searches found, kept between frames. The handles are weak because components can be
// destroyed between two rounds, so every reader checks Get() first.
struct TownWatcher::Found {
  engine::Weak<K537_Game::HumanComponent> hero;
  std::vector<engine::Weak<K537_Game::LevelComponent>> levels;
  std::vector<engine::Weak<K537_Game::TrashCanComponent>> cans;
  std::vector<engine::Weak<K537_Game::UnlockComponent>> pads;
  // The int is the world number, worked out during the search to spare the climb through the
  // parents on each frame.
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

// Replaces the stored result for one kind as a whole, so components that have gone drop out and
// new ones appear at that kind's next turn.
void TownWatcher::Find(const engine::Scene& scene, int kind) {
  Found& f = *found_;
  switch (kind) {
    case kHero: f.hero = scene.FindComponent<K537_Game::HumanComponent>(); break;
    case kLevels: f.levels = FindAll<K537_Game::LevelComponent>(scene); break;
    case kCans: f.cans = FindAll<K537_Game::TrashCanComponent>(scene); break;
    case kPads: f.pads = FindAll<K537_Game::UnlockComponent>(scene); break;
    case kMats:
      f.mats.clear();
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

TownView TownWatcher::Read(const engine::Scene& scene, double now, const std::vector<UiElement>& ui) {
  TownView v;
  if (!found_) found_ = std::make_shared<Found>();  // the first round runs over the next frames too
  // During a round nextFind_ stays in the past, so each call searches one more kind. Only after
  // the seventh is the pause set: a round ending at 12.0 lets the next begin at 15.0.
  if (now >= nextFind_) {
    Find(scene, nextKind_);
    if (++nextKind_ == kKinds) {
      nextKind_ = 0;
      nextFind_ = now + kFindEvery;
    }
  }
  // The hero is searched for out of turn while the handle is empty, since nothing can be read
  // without it.
  if (!found_->hero) Find(scene, kHero);
  auto* hero = found_->hero.Get();
  if (!hero || !hero->node()->activeInHierarchy()) return v;

  // The figures on screen: the purse in the header, the bag and the tool's countdown over the hero,
  // and each pad's price on the pad. Every carrier has a bag label; the hero's is the one with the
  // level bar.
  bool bagSeen = false;
  for (std::size_t i = 0; i < ui.size(); ++i) {
    if (!ui[i].inWorld || ui[i].path != "BagCapacity" || !ui[i].text) continue;
    bool heroLabel = false;
    std::optional<std::string> countdown;
    // Relies on the order of UiProbe::Collect, where a label's children directly follow it. The
    // scan ends at another form or at the next carrier's own "BagCapacity" entry, so one carrier's
    // parts are not credited to another.
    for (std::size_t k = i + 1; k < ui.size() && ui[k].form == "BagCapacity" && ui[k].path != "BagCapacity"; ++k) {
      heroLabel |= ui[k].path == "BagCapacity/jindutiao";
      if (ui[k].path == "BagCapacity/daojishi") countdown = ui[k].text;
    }
    if (!heroLabel) continue;
    // A text that is no fraction leaves bagSeen false, and the view is then returned as not ready.
    if (auto bag = ScreenFraction(*ui[i].text)) {
      v.bag = bag->first;
      v.capacity = bag->second;
      bagSeen = true;
    }
    // A countdown that is missing or blank both mean that no tool is held.
    v.heroTool = countdown && !countdown->empty();
    break;
  }
  if (!bagSeen) return v;  // the hero's label is not up yet: the play has not begun
  v.ready = true;
  v.hero = hero->node()->position();
  // The purse stays 0 when its label is missing or unreadable; this does not affect `ready`.
  if (auto gold = UiProbe::FindIn(ui, "UIPlayer/header/gold/lb_gold"); gold && gold->text)
    v.gold = ScreenAmount(*gold->text).value_or(0);

  for (const auto& weak : found_->levels)
    if (const auto* level = weak.Get())
      for (const K537_Game::RubbishComponent* piece : level->rubbishComponentList)
        if (piece->isActiveAndEnabled() && piece->RubbishState() == K537_Game::RubbishState::BeCollect)
          v.rubbish.push_back(piece->node()->position());
  for (const auto& weak : found_->cans)
    if (auto* can = weak.Get(); can && can->isActiveAndEnabled()) v.cans.push_back(can->node()->position());
  // A pad is listed only while a "cost" text with an amount above zero hangs somewhere below it.
  for (const auto& weak : found_->pads) {
    auto* pad = weak.Get();
    if (!pad || !pad->isActiveAndEnabled()) continue;
    for (const UiElement& e : ui)
      if (e.inWorld && e.text && e.path == "cost" && Under(NodeOf(e), pad->node())) {
        if (auto price = ScreenAmount(*e.text); price && *price > 0)
          v.pads.push_back({pad->node()->position(), *price, pad});
        // The first cost label under the pad decides, even when its price could not be used.
        break;
      }
  }
  for (const auto& [weak, world] : found_->mats) {
    auto* mat = weak.Get();
    if (!mat || !mat->isActiveAndEnabled()) continue;
    MatView m;
    m.position = mat->node()->position();
    m.world = world;
    // This `continue` in the default case belongs to the outer loop, so mats that open any other
    // UI are left out.
    switch (mat->openUIType) {
      case K537_Game::OpenUIType::Employ: m.kind = MatKind::Employ; break;
      case K537_Game::OpenUIType::Item: m.kind = MatKind::Item; break;
      case K537_Game::OpenUIType::TrashCan: m.kind = MatKind::TrashCan; break;
      default: continue;
    }
    v.mats.push_back(m);
  }
  // A line needs two points to have an end; the last point is taken as the target.
  if (auto* renderer = found_->guide.Get();
      renderer && renderer->isActiveAndEnabled() && renderer->positionCount() >= 2)
    v.guideTarget = renderer->WorldPositions().back();
  for (const auto& weak : found_->pickups)
    if (auto* pickup = weak.Get(); pickup && pickup->IsOffered()) v.pickups.push_back(pickup->node()->position());
  return v;
}

}  // namespace drive
