/*
 * Owns the Detour mesh and its query object, and answers nearest-point, movement and path requests
 * on them. Init must succeed before tiles are added; after that tiles_ mirrors what the mesh
 * holds, together with a fingerprint of each tile's source geometry and entries for tiles known to
 * be empty. Changes to the polygons raise version_, which agents compare to notice that their refs
 * and paths may be out of date.
 */
#include "platform/navigation/nav_mesh_data.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <bit>

namespace engine {

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = static_cast<int>(NavMeshPath::kMaxCorners);
constexpr int kMaxNodes = 4096;
// Refs are 32 bits and Detour wants at least 10 of them for the salt.
constexpr int kRefBits = 22;

}  // namespace

NavMeshData::NavMeshData(const NavSettings& settings) : settings_(settings) {
  // Detour passes a polygon only if it shares a flag with the include mask, so a polygon baked
  // with flags 0 would be invisible to every query.
  filter_.setIncludeFlags(0xffff);
  filter_.setExcludeFlags(0);
}

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first. Both calls accept null.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

bool NavMeshData::Init(int maxTiles) {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  tiles_.clear();
  // Tile and polygon indices share kRefBits. A request for 64 tiles takes 6 bits and leaves 12 for
  // polygons (the cap), so 4096 per tile; a request for 6000 rounds up to 8192, takes 13 bits and
  // leaves 9, so 512 per tile.
  maxTiles_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(maxTiles, 1))));
  int tileBits = std::countr_zero(static_cast<unsigned>(maxTiles_));
  int polyBits = std::min(kRefBits - tileBits, 12);
  settings_.maxPolysPerTile = 1 << polyBits;

  dtNavMeshParams params{};
  // With the origin at zero, Detour's tile x is floor(x / tileWidth), the same grid PlanTiles uses
  // for its keys.
  params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
  params.tileWidth = settings_.tileWidth();
  params.tileHeight = settings_.tileWidth();
  params.maxTiles = maxTiles_;
  params.maxPolys = settings_.maxPolysPerTile;
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(&params))) return false;
  query_ = dtAllocNavMeshQuery();
  if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxNodes))) return false;
  ++version_;
  return true;
}

std::uint64_t NavMeshData::TileFingerprint(TileKey key) const {
  auto it = tiles_.find(key);
  return it == tiles_.end() ? 0 : it->second.fingerprint;
}

bool NavMeshData::ReplaceTile(TileKey key, unsigned char* data, int size, std::uint64_t fingerprint) {
  if (!mesh_) {
    dtFree(data);
    return false;
  }
  // Detour refuses a tile where one already sits, so the old one has to go first.
  RemoveTile(key);
  dtTileRef ref = 0;
  // With DT_TILE_FREE_DATA the mesh frees the data when the tile is removed; only a refused tile
  // is freed here.
  if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, &ref))) {
    dtFree(data);
    return false;
  }
  tiles_[key] = Tile{ref, fingerprint};
  ++version_;
  return true;
}

void NavMeshData::MarkEmpty(TileKey key, std::uint64_t fingerprint) {
  RemoveTile(key);
  tiles_[key] = Tile{0, fingerprint};
}

void NavMeshData::RemoveTile(TileKey key) {
  auto it = tiles_.find(key);
  if (it == tiles_.end()) return;
  if (it->second.ref) {
    if (mesh_) mesh_->removeTile(it->second.ref, nullptr, nullptr);
    // Forgetting an empty tile takes no polygons away, so agents need not look again.
    ++version_;
  }
  tiles_.erase(it);
}

bool NavMeshData::HoldsFloor(TileKey key) const {
  auto it = tiles_.find(key);
  return it != tiles_.end() && it->second.ref != 0;
}

int NavMeshData::tileCount() const {
  int n = 0;
  for (auto& [key, tile] : tiles_) n += tile.ref != 0;
  return n;
}

dtPolyRef NavMeshData::FindNearest(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3* nearest) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  float out[3];
  // Detour reports success with ref 0 when the search box holds no polygon, hence both checks.
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &ref, out)) || !ref) return 0;
  if (nearest) *nearest = glm::vec3(out[0], out[1], out[2]);
  return ref;
}

dtPolyRef NavMeshData::MoveAlong(dtPolyRef ref, const glm::vec3& from, const glm::vec3& to, glm::vec3& reached) const {
  constexpr int kMaxVisited = 32;
  dtPolyRef visited[kMaxVisited];
  int count = 0;
  float result[3];
  if (dtStatusFailed(query_->moveAlongSurface(ref, &from.x, &to.x, &filter_, result, visited, &count, kMaxVisited)) ||
      count == 0) {
    reached = from;
    return ref;
  }
  dtPolyRef last = visited[count - 1];
  // moveAlongSurface stays in the plane it started in; the height comes from the polygon reached
  // (closestPointOnPoly also copes with points on an edge, where the height lookup gives up).
  float onPoly[3];
  if (dtStatusSucceed(query_->closestPointOnPoly(last, result, onPoly, nullptr))) dtVcopy(result, onPoly);
  reached = glm::vec3(result[0], result[1], result[2]);
  return last;
}

void NavMeshData::Plan(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& target, NavMeshPath& path) const {
  // Cleared first, so each early return below leaves the path invalid and without corners.
  path.ClearCorners();
  if (!IsValid(startRef)) return;
  glm::vec3 end;
  dtPolyRef endRef = FindNearest(target, kTargetExtents, &end);
  if (!endRef) return;

  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, polys, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return;
  // A corridor longer than kMaxPathPolys is cut off at its far end, so its last polygon is not
  // endRef and the path counts as partial. The end point then moves to the spot on that last
  // polygon closest to the target.
  bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr)))
      end = glm::vec3(closest[0], closest[1], closest[2]);
  }
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef refs[kMaxCorners];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, corners, flags, refs, &cornerCount,
                                              kMaxCorners)) ||
      cornerCount == 0)
    return;
  path.corners.reserve(NavMeshPath::kMaxCorners);
  for (int i = 0; i < cornerCount; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

}  // namespace engine
