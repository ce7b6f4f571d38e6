#pragma once
// The baked mesh of one surface: Detour's tiled mesh, a query object, and what each tile was
// built from. Private to platform/navigation.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <map>
#include <utility>

#include "platform/navigation.h"
#include "platform/navigation/tile_builder.h"

namespace engine {

class NavMeshData {
 public:
  explicit NavMeshData(const NavSettings& settings);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // False when Detour could not set the mesh up (out of memory).
  bool Init(int maxTiles);
  const NavSettings& settings() const { return settings_; }
  int maxTiles() const { return maxTiles_; }
  std::uint64_t version() const { return version_; }
  int tileCount() const;  // tiles that hold polygons

  using TileKey = std::pair<int, int>;
  bool HoldsFloor(TileKey key) const;
  // The fingerprint of what a tile was built from; 0 when the tile is absent.
  std::uint64_t TileFingerprint(TileKey key) const;
  // Takes ownership of Detour tile data; false (data freed) when Detour refuses it.
  bool ReplaceTile(TileKey key, unsigned char* data, int size, std::uint64_t fingerprint);
  // Remembers that a tile's geometry yields no floor, so an unchanged empty tile is not rebuilt.
  void MarkEmpty(TileKey key, std::uint64_t fingerprint);
  void RemoveTile(TileKey key);
  template <class F>
  void ForEachTile(F f) const {
    for (auto& [key, tile] : tiles_) f(key, tile.fingerprint);
  }

  // --- queries; refs are 0 when nothing was found ---
  dtPolyRef FindNearest(const glm::vec3& p, const glm::vec3& halfExtents, glm::vec3* nearest) const;
  // The agent's move: slides from `from` on `ref` towards `to`, returning the new polygon and
  // writing the reached point with the mesh's height there.
  dtPolyRef MoveAlong(dtPolyRef ref, const glm::vec3& from, const glm::vec3& to, glm::vec3& reached) const;
  bool IsValid(dtPolyRef ref) const { return ref && mesh_ && mesh_->isValidPolyRef(ref); }
  // A path from (startRef, start) to the mesh point nearest `target`.
  void Plan(dtPolyRef startRef, const glm::vec3& start, const glm::vec3& target, NavMeshPath& path) const;

  // How far around a destination the mesh is searched for it.
  static constexpr glm::vec3 kTargetExtents{2.0f, 4.0f, 2.0f};

 private:
  struct Tile {
    dtTileRef ref = 0;  // 0: built empty
    std::uint64_t fingerprint = 0;
  };
  NavSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  int maxTiles_ = 0;
  std::map<TileKey, Tile> tiles_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
