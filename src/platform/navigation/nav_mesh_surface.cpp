/*
 * Bakes the scene's box colliders into a tiled walkable mesh and answers point and path queries on
 * it. StartBuild sorts the boxes into tiles and compares fingerprints with the mesh; the result is
 * either a whole new grid, baked at once by BuildFresh, or a list of changed tiles in pending_.
 * BuildTiles works through that list, in one go from BuildNavMesh or a few per Update, and
 * FinishBuild puts the results into the mesh together. Both use pending_ and data_ unchecked, so
 * they may run only after StartBuild returned Incremental.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include <DetourAlloc.h>

#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/nav_mesh_data.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(NavMeshSurface)

namespace {

// Enabled surfaces in the order they were enabled, as plain pointers that own nothing; OnDisable
// and the destructor take them out, so none dangles.
std::vector<NavMeshSurface*>& Surfaces() {
  static std::vector<NavMeshSurface*> surfaces;
  return surfaces;
}

// Scrambles a fingerprint before it is summed, so that different sets of boxes are unlikely to
// reach the same total. Each step can be undone, so two different inputs never give the same
// output.
std::uint64_t Spread(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

using TileKey = NavMeshData::TileKey;

// Holds pointers into the vector handed to PlanTiles, which must stay alive and must not grow
// while the plan is in use.
struct TilePlan {
  std::vector<const NavBox*> boxes;
  bool walkable = false;
  std::uint64_t fingerprint = 0;
};

// Which boxes reach into which tile (with the border Recast needs around a tile), and a fingerprint
// per tile that does not depend on the order the boxes were found in.
std::map<TileKey, TilePlan> PlanTiles(const NavSettings& s, const std::vector<NavBox>& boxes) {
  std::map<TileKey, TilePlan> tiles;
  const float tw = s.tileWidth();
  const float pad = s.borderCells() * s.cellSize;
  for (const NavBox& b : boxes) {
    // Floor, not a plain cast, so that -0.5 falls in tile -1 and not in 0. With tiles 9.6 wide and
    // a pad of 1.5, a box from x = 8.5 to 9 covers 7 to 10.5 and so goes into tiles 0 and 1.
    int x0 = static_cast<int>(std::floor((b.min.x - pad) / tw)), x1 = static_cast<int>(std::floor((b.max.x + pad) / tw));
    int z0 = static_cast<int>(std::floor((b.min.z - pad) / tw)), z1 = static_cast<int>(std::floor((b.max.z + pad) / tw));
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        TilePlan& t = tiles[{x, z}];
        t.boxes.push_back(&b);
        t.walkable |= b.walkable;
        // A wrapping sum gives the same total in any order, and two identical boxes count twice
        // where an xor would cancel them.
        t.fingerprint += Spread(b.fingerprint);
      }
  }
  // An obstacle only matters where there is floor; it never makes a tile by itself.
  std::erase_if(tiles, [](const auto& kv) { return !kv.second.walkable; });
  for (auto& [key, t] : tiles)
    if (t.fingerprint == 0) t.fingerprint = 1;  // 0 means "no tile"
  return tiles;
}

}  // namespace

// A build under way: what the scene looked like when it was asked for, which tiles differ from the
// mesh, and the tiles built so far. The mesh itself is not touched until every tile is ready.
struct NavMeshSurface::PendingBuild {
  struct Built {
    TileKey key;
    std::uint64_t fingerprint;
    TileResult result;
  };
  std::vector<NavBox> boxes;
  std::map<TileKey, TilePlan> plan;  // points into `boxes`
  std::vector<TileKey> todo;         // still to build, in plan order
  std::size_t next = 0;
  std::vector<Built> built;
  // Frees the tiles that were never handed on. Whoever takes a tile's data nulls the pointer here,
  // so nothing is freed twice.
  ~PendingBuild() {
    for (Built& b : built) dtFree(b.result.data);
  }
};

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() { std::erase(Surfaces(), this); }

void NavMeshSurface::OnEnable() {
  if (std::find(Surfaces().begin(), Surfaces().end(), this) == Surfaces().end()) Surfaces().push_back(this);
}

void NavMeshSurface::OnDisable() { std::erase(Surfaces(), this); }

NavMeshSurface* NavMeshSurface::Active(const Scene* scene) {
  for (NavMeshSurface* s : Surfaces())
    if (s->scene() == scene && s->hasData()) return s;
  return nullptr;
}

// A mesh whose tiles are all empty counts as no data.
bool NavMeshSurface::hasData() const { return data_ && data_->tileCount() > 0; }

std::uint64_t NavMeshSurface::version() const { return data_ ? data_->version() : 0; }

void NavMeshSurface::RemoveData() {
  // The pending build goes too: the next Update would otherwise build tiles with the settings of a
  // mesh that is gone.
  pending_.reset();
  data_.reset();
}

NavSettings NavMeshSurface::Settings() const {
  NavSettings settings;
  settings.agentRadius = std::max(agentRadius, 0.0f);
  settings.agentHeight = std::max(agentHeight, cellHeight);
  settings.agentClimb = std::max(agentClimb, 0.0f);
  settings.agentSlope = std::clamp(agentSlope, 0.0f, 90.0f);
  // Written as a comparison so that NaN, too, ends up as 0.01.
  settings.cellSize = cellSize > 0.01f ? cellSize : 0.01f;
  settings.cellHeight = cellHeight > 0.01f ? cellHeight : 0.01f;
  settings.tileSize = std::clamp(tileSize, 8, 256);
  return settings;
}

namespace {

// A built tile into `mesh`, counted in the build's figures; the first failure's words are kept for its
// report. A tile that failed leaves the old one, whose old fingerprint makes the next build try again.
void PlaceTile(NavMeshData& mesh, TileKey key, TileResult& result, std::uint64_t fingerprint, NavMeshSurface::BuildStats& stats,
               std::string& firstError) {
  switch (result.kind) {
    case TileResult::Kind::Built:
      // The pointer is given up before the call because ReplaceTile keeps or frees the data
      // whatever it returns.
      if (mesh.ReplaceTile(key, std::exchange(result.data, nullptr), result.size, fingerprint)) {
        ++stats.tilesBuilt;
      } else {
        ++stats.tilesFailed;
        if (firstError.empty()) firstError = "dtNavMesh::addTile refused the tile";
      }
      break;
    case TileResult::Kind::Empty:
      // Asked before MarkEmpty replaces the entry; a tile that was already empty is not counted as
      // removed.
      if (mesh.HoldsFloor(key)) ++stats.tilesRemoved;
      mesh.MarkEmpty(key, fingerprint);
      break;
    case TileResult::Kind::Failed:
      ++stats.tilesFailed;
      if (firstError.empty()) firstError = result.error;
      break;
  }
}

}  // namespace

NavMeshSurface::PendingStart NavMeshSurface::StartBuild() {
  stats_ = {};
  stats_.tilesTotal = data_ ? data_->tileCount() : 0;
  if (!scene()) {
    log::Error("NavMeshSurface.BuildNavMesh: the surface is in no scene; add it to a scene's node first");
    return PendingStart::Failed;
  }
  const NavSettings settings = Settings();
  auto next = std::make_unique<PendingBuild>();
  next->boxes = CollectNavBoxes(*scene());
  next->plan = PlanTiles(settings, next->boxes);
  if (next->plan.empty()) {
    log::Error("NavMeshSurface.BuildNavMesh: no walkable geometry (no solid collider under a Walkable "
               "NavMeshModifier); the previous mesh stays");
    pending_.reset();
    return PendingStart::Failed;
  }
  // A new grid when the settings changed or the town outgrew the tile budget: built whole, at once.
  NavSettings current = data_ ? data_->settings() : NavSettings{};
  NavSettings compared = settings;
  // Settings() does not fill in this field, so the mesh's own value is used and a difference here
  // alone never forces a new grid.
  compared.maxPolysPerTile = current.maxPolysPerTile;
  if (!data_ || !(current == compared) || static_cast<int>(next->plan.size()) > data_->maxTiles()) {
    pending_.reset();
    return PendingStart::Fresh;
  }
  // Tiles an earlier unfinished build made from the same geometry are kept.
  for (auto& [key, tile] : next->plan) {
    // An absent tile reports 0 and a planned one is never 0, so a new tile always counts as
    // changed.
    if (data_->TileFingerprint(key) == tile.fingerprint) continue;
    bool kept = false;
    if (pending_)
      for (PendingBuild::Built& b : pending_->built)
        if (b.key == key && b.fingerprint == tile.fingerprint && b.result.kind != TileResult::Kind::Failed) {
          next->built.push_back(std::move(b));
          // The move only copied the raw pointer; without this, replacing pending_ below would
          // free data the new build now holds.
          b.result.data = nullptr;
          kept = true;
          break;
        }
    if (!kept) next->todo.push_back(key);
  }
  pending_ = std::move(next);
  return PendingStart::Incremental;
}

void NavMeshSurface::BuildTiles(std::size_t count) {
  PendingBuild& p = *pending_;
  // The mesh's settings, not the fields, so an edit made halfway through cannot mix two grids.
  const NavSettings& settings = data_->settings();
  for (; count > 0 && p.next < p.todo.size(); --count, ++p.next) {
    const TileKey key = p.todo[p.next];
    const TilePlan& tile = p.plan.at(key);
    p.built.push_back({key, tile.fingerprint, BuildTile(settings, key.first, key.second, tile.boxes)});
  }
}

bool NavMeshSurface::FinishBuild() {
  std::unique_ptr<PendingBuild> p = std::move(pending_);
  // Collected first, since removing tiles during the walk could invalidate its iterator. They go
  // before the new ones are placed to make room: with 64 slots, 60 tiles, 10 gone and 12 new,
  // adding first would need 72.
  std::vector<TileKey> gone;
  data_->ForEachTile([&](TileKey key, std::uint64_t) {
    if (!p->plan.contains(key)) gone.push_back(key);
  });
  for (TileKey key : gone) {
    if (data_->HoldsFloor(key)) ++stats_.tilesRemoved;
    data_->RemoveTile(key);
  }
  std::string firstError;
  for (PendingBuild::Built& b : p->built) PlaceTile(*data_, b.key, b.result, b.fingerprint, stats_, firstError);
  return ReportBuild(firstError);
}

bool NavMeshSurface::ReportBuild(const std::string& firstError) {
  stats_.tilesTotal = data_ ? data_->tileCount() : 0;
  if (stats_.tilesFailed > 0) {
    log::Error("NavMeshSurface.BuildNavMesh: " + std::to_string(stats_.tilesFailed) +
               " tile(s) failed, their previous version stays: " + firstError);
    return false;
  }
  return true;
}

bool NavMeshSurface::BuildFresh() {
  const NavSettings settings = Settings();
  std::vector<NavBox> boxes = CollectNavBoxes(*scene());
  std::map<TileKey, TilePlan> plan = PlanTiles(settings, boxes);
  auto built = std::make_unique<NavMeshData>(settings);
  // Leaves room to grow: 20 planned tiles get 64 slots, 50 get 100.
  if (!built->Init(std::max<int>(64, static_cast<int>(plan.size()) * 2))) {
    log::Error("NavMeshSurface.BuildNavMesh: could not set up the mesh (out of memory); the previous mesh stays");
    return false;
  }
  std::string firstError;
  for (auto& [key, tile] : plan) {
    TileResult r = BuildTile(built->settings(), key.first, key.second, tile.boxes);
    PlaceTile(*built, key, r, tile.fingerprint, stats_, firstError);
  }
  // A grid with failed tiles is accepted only when there is no mesh to lose.
  if (stats_.tilesFailed == 0 || !data_) data_ = std::move(built);
  return ReportBuild(firstError);
}

bool NavMeshSurface::BuildNavMesh() {
  switch (StartBuild()) {
    case PendingStart::Failed: return false;
    case PendingStart::Fresh: return BuildFresh();
    case PendingStart::Incremental: break;
  }
  BuildTiles(pending_->todo.size());
  return FinishBuild();
}

void NavMeshSurface::BuildNavMeshOverFrames() {
  if (StartBuild() == PendingStart::Fresh) BuildFresh();
}

bool NavMeshSurface::buildPending() const { return pending_ != nullptr; }

void NavMeshSurface::Update() {
  if (!pending_) return;
  // At least one, as zero would never finish and a negative number would become a huge count.
  BuildTiles(static_cast<std::size_t>(std::max(tilesPerFrame, 1)));
  if (pending_->next >= pending_->todo.size()) FinishBuild();
}

bool NavMeshSurface::SamplePosition(const glm::vec3& position, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!hasData() || !(maxDistance > 0)) return false;
  glm::vec3 nearest;
  if (!data_->FindNearest(position, glm::vec3(maxDistance), &nearest)) return false;
  float d = glm::distance(position, nearest);
  // The search covers a box, whose corners lie beyond the radius: for 1 m, a point off by 0.9 in x
  // and z is 1.27 m away and is refused.
  if (d > maxDistance) return false;
  hit.position = nearest;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavMeshSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const {
  path.ClearCorners();
  if (!hasData()) return false;
  glm::vec3 start;
  dtPolyRef ref = data_->FindNearest(from, NavMeshData::kTargetExtents, &start);
  data_->Plan(ref, start, to, path);
  // A partial path counts as success; callers who need to arrive must look at the status.
  return path.status != NavMeshPathStatus::PathInvalid;
}

void NavMeshSurface::Fields(FieldVisitor& v) {
  v.Field("agentRadius", agentRadius);
  v.Field("agentHeight", agentHeight);
  v.Field("agentClimb", agentClimb);
  v.Field("agentSlope", agentSlope);
  v.Field("cellSize", cellSize);
  v.Field("cellHeight", cellHeight);
  v.Field("tileSize", tileSize);
  v.Field("tilesPerFrame", tilesPerFrame);
}

}  // namespace engine
