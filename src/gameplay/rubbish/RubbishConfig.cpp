#include "gameplay/rubbish/RubbishConfig.h"

#include <algorithm>
#include <cstdint>

#include "core/LogClass.h"
#include "core/config/ConfigRegistry.h"
#include "core/text/TextFormat.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "platform/random.h"

namespace K537_Game {

void RubbishConfig::InitPool() {
  for (const RubbishConfigInfo& row : tableList) {
    const engine::Node* templ = row.Template.Get();
    if (!templ) {
      LogClass::ErrLog(TextFormat::Format("row {0}: template \"{1}\" cannot be loaded; the kind is never spawned",
                                          row.ID, row.Template.path),
                       kFullTypeName);
      continue;
    }
    if (!templ->GetComponent<RubbishComponent>()) {
      LogClass::ErrLog(TextFormat::Format("row {0}: template \"{1}\" has no RubbishComponent; the kind is never spawned",
                                          row.ID, row.Template.path),
                       kFullTypeName);
      continue;
    }
    // A repeated ID is keyed once, so that its kind is not drawn more often than the others.
    if (std::find(poolKeys.begin(), poolKeys.end(), row.ID) == poolKeys.end()) poolKeys.push_back(row.ID);
    poolDict[row.ID] = engine::Weak<BasePoolComponent>(BasePoolComponent::Init(templ, nullptr, nullptr));
  }
}

BasePoolComponent* RubbishConfig::FindPool(int id) const {
  auto it = poolDict.find(id);
  return it == poolDict.end() ? nullptr : it->second.Get();
}

RubbishComponent* RubbishConfig::GetRandomNode(engine::Node* parent) {
  if (poolKeys.empty()) {
    // Every level asks again each frame; one line says it all.
    if (!reportedNoPool)
      LogClass::ErrLog("no rubbish pool: InitPool has not run or no row has a usable template", kFullTypeName);
    reportedNoPool = true;
    return nullptr;
  }
  RubbishComponent* piece = GetNode(poolKeys[engine::Random::Range(0, static_cast<int>(poolKeys.size()))], parent);
  // Comes after the piece is handed out, so that the count in play includes it.
  ReserveAhead();
  return piece;
}

void RubbishConfig::ReserveFor(std::size_t pieces) {
  // Up to a whole step, as play reserves: the pools a world's opening finds waiting are the same
  // whether the count was reached at load or in play.
  pieces = (pieces + kReserveStep - 1) / kReserveStep * kReserveStep;
  if (pieces <= reservedFor) return;
  reservedFor = pieces;
  reservePerKind = engine::Random::ShareBound(reservedFor, poolKeys.size());
  TopUp(reservePerKind, SIZE_MAX);
}

std::size_t RubbishConfig::TopUp(std::size_t perKind, std::size_t mostClones) {
  std::size_t made = 0;
  for (const auto& [id, pool] : poolDict)
    if (BasePoolComponent* p = pool.Get(); p && made < mostClones) made += p->Prewarm(perKind, mostClones - made);
  return made;
}

void RubbishConfig::PrepareAhead(std::size_t pieces) {
  if (poolKeys.empty() || pieces == 0) return;
  // Asked every frame by each world still to open: the share is worked out only when the target
  // moves, and once every pool holds it nothing more is done until then.
  if (const std::size_t target = reservedFor + pieces; target != preparedFor) {
    preparedFor = target;
    preparedPerKind = engine::Random::ShareBound(target, poolKeys.size());
    prepared = false;
  }
  if (!prepared) prepared = TopUp(preparedPerKind, kClonesAheadPerCall) == 0;  // no pool wanted a clone
}

void RubbishConfig::ReserveAhead() {
  std::size_t inPlay = 0;
  for (const auto& [id, pool] : poolDict)
    if (const BasePoolComponent* p = pool.Get()) inPlay += p->GetCount();
  if (inPlay > reservedFor) {
    reservedFor = (inPlay / kReserveStep + 1) * kReserveStep;
    reservePerKind = engine::Random::ShareBound(reservedFor, poolKeys.size());
  }
  // A few clones a piece, so that the pools grow over the frames of a step rather than all in one.
  TopUp(reservePerKind, kClonesPerPiece);
}

RubbishComponent* RubbishConfig::GetNode(int ID, engine::Node* parent) {
  BasePoolComponent* pool = FindPool(ID);
  if (!pool) {
    LogClass::ErrLog(TextFormat::Format("not find ID:{0}  Pool", ID), kFullTypeName);
    return nullptr;
  }
  RubbishComponent* piece = pool->GetNode<RubbishComponent>(parent);
  if (piece) piece->Init(ID);
  return piece;
}

void RubbishConfig::RecycleNode(int id, engine::Node* node) {
  if (!node) return;
  // An ID without a pool is passed over silently here, whereas GetNode logs it.
  if (BasePoolComponent* pool = FindPool(id)) pool->RecycleNode(node);
}

void RubbishConfig::RecycleNode(RubbishComponent* piece) {
  if (piece) RecycleNode(piece->RubbishID(), piece->node());
}

void RubbishConfig::RecycleAllNode() {
  for (auto& [id, pool] : poolDict)
    if (BasePoolComponent* p = pool.Get()) p->RecycleAllNode();
}

TIDY_REGISTER_CONFIG(RubbishConfig)

}  // namespace K537_Game
