#pragma once
// The kinds of rubbish, each row with a pool of its pieces.
//
//   RubbishConfig* table = ConfigManager::GetConfig<RubbishConfig>();
//   RubbishComponent* piece = table->GetRandomNode(patchNode);   // any kind, lying on the patch
//   ...
//   table->RecycleNode(piece);                                    // back to the pool of its kind
#include <map>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "core/pool/BasePoolComponent.h"
#include "gameplay/rubbish/RubbishConfigInfo.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishComponent;

class RubbishConfig : public BaseConfigurationTable<RubbishConfigInfo> {
  TIDY_TYPE_NAME("K537_Game.RubbishConfig")

 public:
  // ID -> pool. A later row of the same ID replaces the earlier pool and keeps the key's place.
  std::map<int, engine::Weak<BasePoolComponent>> poolDict;

  // Once at boot, before the scene model is loaded.
  void InitPool();
  // A piece of a kind drawn uniformly among the pooled IDs; nullptr without any pool. Every kind's
  // pool is kept ahead of the pieces in play (see ReserveAhead), so play at a steady count of pieces
  // hands out waiting clones only.
  RubbishComponent* GetRandomNode(engine::Node* parent);
  // A piece of that kind under `parent`; nullptr (with the error line "not find ID:{ID}  Pool")
  // without a pool.
  RubbishComponent* GetNode(int ID, engine::Node* parent);
  void RecycleNode(int id, engine::Node* node);
  // Into the pool of the piece's own kind.
  void RecycleNode(RubbishComponent* piece);
  void RecycleAllNode();

  // Makes every kind's pool ready now for `pieces` in play at once (rounded up to a whole step), as
  // far as the draw of kinds allows (see ReserveAhead): the game's loading does so for what the town
  // can reach as it stands (RubbishReach), so play grows the pools only when a world opens or a
  // worker is hired.
  void ReserveFor(std::size_t pieces);
  // Makes the pools ready, a few clones a call, for `pieces` more than those in play are reserved
  // for: a world still to open calls it every frame, so its ground comes out of waiting clones when
  // it opens instead of a hundred clones in that one frame.
  void PrepareAhead(std::size_t pieces);

  // The pooled IDs in the order they were first pooled.
  const std::vector<int>& PoolKeys() const { return poolKeys; }

  // The count of pieces in play the pools are kept ahead of: they are topped up in steps of this
  // many pieces.
  static constexpr std::size_t kReserveStep = 50;
  // Clones made ahead at most for each piece handed out: at four a piece, a step's top-up is done
  // some twenty to forty pieces after the step is passed, before the next step's pieces are out.
  static constexpr std::size_t kClonesPerPiece = 4;
  // Clones made ahead a frame for a world still to open: its ground is ready within a second or two.
  static constexpr std::size_t kClonesAheadPerCall = 2;

 private:
  BasePoolComponent* FindPool(int id) const;
  // Once the pieces in play pass a step, the reserve is that of the next step, and every pool is
  // topped up to it, a few clones at a time. Each kind's count is a random walk; without room ahead its pool would clone whenever that
  // count reached a new high, which keeps happening, ever more rarely, for as long as the game runs.
  void ReserveAhead();
  // Every kind's pool towards `perKind` clones, at most `mostClones` made in all; the count made.
  std::size_t TopUp(std::size_t perKind, std::size_t mostClones);

  std::vector<int> poolKeys;
  std::size_t reservedFor = 0;     // pieces in play the pools are being made ready for
  std::size_t reservePerKind = 0;  // clones each pool is topped up to
  std::size_t preparedFor = 0;      // pieces PrepareAhead last made the pools ready for
  std::size_t preparedPerKind = 0;  // and the clones each pool is topped up to for them
  bool prepared = false;            // every pool holds preparedPerKind
  bool reportedNoPool = false;
};

}  // namespace K537_Game
