#pragma once
// One tile of the navigation mesh from the boxes around it: the Recast pipeline from rasterising
// to Detour tile data.
#include <string>
#include <vector>

#include "platform/navigation/nav_geometry.h"

namespace engine {

struct NavSettings {
  float agentRadius = 0.3f, agentHeight = 2.0f, agentClimb = 0.4f, agentSlope = 45.0f;
  float cellSize = 0.25f, cellHeight = 0.1f;
  int tileSize = 32;
  int maxPolysPerTile = 1024;

  float tileWidth() const { return tileSize * cellSize; }
  int borderCells() const;
  bool operator==(const NavSettings&) const = default;
};

struct TileResult {
  enum class Kind { Built, Empty, Failed } kind = Kind::Empty;
  unsigned char* data = nullptr;  // Detour tile data (dtAlloc), owned by whoever adds it
  int size = 0;
  std::string error;  // for Failed: the first thing Recast or Detour complained about
};

// `boxes` are the ones that touch the tile's bordered area (any others are skipped anyway).
TileResult BuildTile(const NavSettings& settings, int tx, int tz, const std::vector<const NavBox*>& boxes);

}  // namespace engine
