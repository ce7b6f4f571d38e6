/*
 * Turns the boxes near one navigation tile into Detour tile data. BuildTile converts agent and
 * cell sizes to whole cells, fills and rasterises the boxes into a heightfield, then narrows that
 * through filters, regions, contours and polygons, with later stages reading what earlier ones
 * produced. The Recast objects sit in owning pointers, so an early return frees them. Errors
 * travel through BuildContext, whose first message Fail puts in the result. Nothing is kept
 * between calls.
 */
#include "platform/navigation/tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Recast reports trouble through its context; keep the first error for the one log line.
class BuildContext : public rcContext {
 public:
  // The true switches the context's log on; without it rcContext drops messages before they reach
  // doLog and firstError would stay empty.
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, len);
  }
};

struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Box faces as triangles over the corner numbering of WorldBox::Corners, each with the local
// outward normal of its face.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
// -x, +x, -y, +y, -z, +z

constexpr unsigned short kWalkableFlag = 1;  // Detour refuses polygons without flags

// Recast rasterises surfaces, so a closed box would stay hollow: a house taller than an agent
// would have walkable floor inside it. Fill every box's footprint as one solid column first.
bool FillSolid(rcContext& ctx, rcHeightfield& hf, const NavBox& b, int mergeThreshold) {
  // Footprint: the convex hull of the corners seen from above (monotone chain; eight points).
  std::array<glm::vec2, 8> pts;
  for (int i = 0; i < 8; ++i) pts[i] = {b.corners[i].x, b.corners[i].z};
  std::sort(pts.begin(), pts.end(), [](auto& p, auto& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 c) { return (a.x - o.x) * (c.y - o.y) - (a.y - o.y) * (c.x - o.x); };
  std::array<glm::vec2, 16> hull;
  int k = 0;
  // Lower chain. Popping on zero as well as on right turns removes collinear points and repeats;
  // an upright box yields each footprint corner twice, from its top and its bottom.
  for (int i = 0; i < 8; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper chain, back from the point before the last. The bound `lower` keeps these pops from
  // eating into the finished lower chain.
  for (int i = 6, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  int n = k - 1;  // counter-clockwise, last point repeats the first
  if (n < 3) return true;  // no area from above: the triangles alone describe it

  const float ics = 1.0f / hf.cs, ich = 1.0f / hf.ch;
  // Cells under the box's bounds, cut to the heightfield. A box wholly outside gets x0 > x1 or z0
  // > z1 and the loops do nothing.
  int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - hf.bmin[0]) * ics)));
  int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((b.max.x - hf.bmin[0]) * ics)));
  int z0 = std::max(0, static_cast<int>(std::floor((b.min.z - hf.bmin[2]) * ics)));
  int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((b.max.z - hf.bmin[2]) * ics)));
  // Bottom rounds down and top rounds up, so the column covers the whole box: with cells 0.1 high
  // and bmin at 0, a box from 0 to 2.05 spans 0 to 21.
  int smin = std::clamp(static_cast<int>(std::floor((b.min.y - hf.bmin[1]) * ich)), 0, RC_SPAN_MAX_HEIGHT);
  int smax = std::clamp(static_cast<int>(std::ceil((b.max.y - hf.bmin[1]) * ich)), smin + 1, RC_SPAN_MAX_HEIGHT);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      glm::vec2 c(hf.bmin[0] + (x + 0.5f) * hf.cs, hf.bmin[2] + (z + 0.5f) * hf.cs);
      bool inside = true;
      for (int i = 0; i < n && inside; ++i) inside = cross(hull[i], hull[i + 1], c) >= 0;
      // The column itself is not walkable. Where spans merge with tops no more than mergeThreshold
      // apart, Recast keeps the larger area id, so a walkable face rasterised at the same height
      // still wins.
      if (inside && !rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                               RC_NULL_AREA, mergeThreshold))
        return false;
    }
  return true;
}

TileResult Fail(BuildContext& ctx, const char* step) {
  TileResult r;
  r.kind = TileResult::Kind::Failed;
  r.error = ctx.firstError.empty() ? std::string(step) + ": failed" : ctx.firstError;
  return r;
}

}  // namespace

// Erosion eats inwards from the heightfield's rim by the agent radius in cells, so the border must
// be wider than that. Radius 0.3 with 0.25 cells: ceil(1.2) + 3 = 5 cells.
int NavSettings::borderCells() const { return static_cast<int>(std::ceil(agentRadius / cellSize)) + 3; }

TileResult BuildTile(const NavSettings& s, int tx, int tz, const std::vector<const NavBox*>& boxes) {
  BuildContext ctx;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so rounding does not credit the agent with
  // fitting or climbing more than it can. The defaults give 20 cells of height, 4 of climb and 2
  // of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = s.borderCells();
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;

  const float tw = s.tileWidth();
  const float pad = cfg.borderSize * cfg.cs;
  float minY = 0, maxY = 0;
  bool any = false;
  for (const NavBox* b : boxes) {
    minY = any ? std::min(minY, b->min.y) : b->min.y;
    maxY = any ? std::max(maxY, b->max.y) : b->max.y;
    any = true;
  }
  if (!any) return {};
  // Tile 1 with the defaults: the tile is 8 wide and the pad 1.25, so x runs from 6.75 to 17.25,
  // which is the 42 cells of cfg.width.
  cfg.bmin[0] = tx * tw - pad;
  cfg.bmin[1] = minY;
  cfg.bmin[2] = tz * tw - pad;
  cfg.bmax[0] = (tx + 1) * tw + pad;
  // One cell of headroom, so that flat boxes at one height still give bounds with some height.
  cfg.bmax[1] = maxY + cfg.ch;
  cfg.bmax[2] = (tz + 1) * tw + pad;

  std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(ctx, "rcCreateHeightfield");

  const float walkableCos = std::cos(cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
  float verts[8 * 3];
  int tris[12 * 3];
  unsigned char areas[12];
  for (const NavBox* b : boxes) {
    if (!FillSolid(ctx, *solid, *b, cfg.walkableClimb)) return Fail(ctx, "rcAddSpan");
    // An obstacle's surface adds nothing to its solid column; floor needs its upward faces marked.
    if (!b->walkable) continue;
    for (int i = 0; i < 8; ++i) std::memcpy(&verts[i * 3], &b->corners[i][0], sizeof(float) * 3);
    const glm::vec3 centre = (b->min + b->max) * 0.5f;
    for (int f = 0; f < 6; ++f) {
      const int* q = kFaces[f];
      // The outward normal from the face's own corners, so any rotation of the box is honoured.
      glm::vec3 faceCentre = (b->corners[q[0]] + b->corners[q[1]] + b->corners[q[2]] + b->corners[q[3]]) * 0.25f;
      glm::vec3 n = glm::cross(b->corners[q[1]] - b->corners[q[0]], b->corners[q[3]] - b->corners[q[0]]);
      float len = glm::length(n);
      // A box flattened in one direction has faces without area; they keep a zero normal, which
      // misses any slope limit below 90 degrees, instead of dividing by zero.
      n = len > 0 ? n / len : glm::vec3(0);
      // The listed corner order does not give the outward sign: the top face 2, 3, 7, 6 of an
      // unrotated box yields x cross z = -y, which is turned to +y here.
      if (glm::dot(n, faceCentre - centre) < 0) n = -n;
      unsigned char area = (b->walkable && n.y >= walkableCos) ? RC_WALKABLE_AREA : RC_NULL_AREA;
      int t = f * 2;
      tris[t * 3 + 0] = q[0], tris[t * 3 + 1] = q[1], tris[t * 3 + 2] = q[2];
      tris[t * 3 + 3] = q[0], tris[t * 3 + 4] = q[2], tris[t * 3 + 5] = q[3];
      areas[t] = areas[t + 1] = area;
    }
    if (!rcRasterizeTriangles(&ctx, verts, 8, tris, areas, 12, *solid, cfg.walkableClimb))
      return Fail(ctx, "rcRasterizeTriangles");
  }

  // This one goes first: it makes low steps walkable again where walkable ground lies within climb
  // below, and run later it could undo what the ledge filter removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(ctx, "rcBuildCompactHeightfield");
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(ctx, "rcErodeWalkableArea");
  // Layer partitioning: much cheaper than the watershed, and tiles hide its only weakness (it
  // splits large open areas less evenly).
  if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return Fail(ctx, "rcBuildLayerRegions");

  std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return Fail(ctx, "rcBuildContours");
  if (cset->nconts == 0) return {};

  std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail(ctx, "rcBuildPolyMesh");
  std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return Fail(ctx, "rcBuildPolyMeshDetail");
  if (pmesh->npolys == 0) return {};
  if (pmesh->npolys > s.maxPolysPerTile) {
    TileResult r;
    r.kind = TileResult::Kind::Failed;
    r.error = "BuildTile: " + std::to_string(pmesh->npolys) + " polygons, more than a tile can address (" +
              std::to_string(s.maxPolysPerTile) + ")";
    return r;
  }
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // params just points into pmesh and dmesh; dtCreateNavMeshData copies from them, so both must
  // live until it returns.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour wants these in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // The bounds come from the mesh because Recast has taken the border off them; those in cfg still
  // include the pad.
  std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  TileResult r;
  if (!dtCreateNavMeshData(&params, &r.data, &r.size)) {
    r.kind = TileResult::Kind::Failed;
    r.error = "dtCreateNavMeshData: could not build the tile data (out of memory?)";
    return r;
  }
  r.kind = TileResult::Kind::Built;
  return r;
}

}  // namespace engine
