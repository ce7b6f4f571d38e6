#pragma once
// Navigation facility: a walkable surface baked at run time from the scene's colliders, and agents
// that plan paths and move on it.
//
// What the surface is made of: every box collider that is enabled, on an active node, and not a
// trigger. A collider counts as walkable ground when a NavMeshModifier with area Walkable sits on
// its node or an ancestor (the nearest modifier decides); its upward-facing side becomes floor.
// Every other solid collider is an obstacle: nothing is walkable on or under it, and the floor
// keeps the agent radius away from it. Colliders under a NavMeshAgent (the walkers themselves) and
// under a modifier with area Ignore take no part.
//
// The mesh is tiled: BuildNavMesh() bakes every tile the first time, and afterwards rebuilds only
// the tiles whose geometry changed (a world or a house unlocked), so agents elsewhere keep their
// polygons. A build that finds no walkable geometry, or fails for lack of memory, writes one error
// line and keeps the previous mesh (a tile that fails keeps its previous version).
//
// A rebuild in play need not land in one frame: BuildNavMeshOverFrames() takes the scene's geometry
// at once but builds `tilesPerFrame` changed tiles a frame (in the surface's Update, on the frame
// thread: no worker thread is needed), and puts them all into the mesh together in the frame the
// last one is done. Until then agents walk and plan on the previous mesh, which stays whole; they
// never see a mesh partly old and partly new. A new request while one is under way starts over from
// the scene as it is then, keeping the tiles already built from unchanged geometry; BuildNavMesh()
// finishes everything at once.
//
// Agents: one surface per scene serves every agent of that scene. An agent stands on the mesh at
// its node's position minus baseOffset. Paths are planned at once when a mesh is there; while
// there is none (before the first bake) a request stays pending and is planned when one appears.
// After a rebuild an agent finds its polygon again (the nearest one) and replans its path.
// Agents follow their path corners themselves (no crowd, no avoidance) when speed > 0.
//
// Implemented in platform/navigation/*.cpp on Recast and Detour.
#include <glm/glm.hpp>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/enum_names.h"
#include "platform/scene.h"

namespace engine {

class NavMeshData;  // navigation/nav_mesh_data.h
struct NavSettings;  // navigation/tile_builder.h

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
TIDY_ENUM_NAMES(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

enum class NavMeshArea { Walkable, NotWalkable, Ignore };
TIDY_ENUM_NAMES(NavMeshArea, Walkable, NotWalkable, Ignore)

class NavMeshPath {
 public:
  // The most corners a plan has. Paths keep room for them, so planning anew in play never grows one.
  static constexpr std::size_t kMaxCorners = 256;

  // From the start (the agent's own position) to the end of the path, which for a partial path is
  // the reachable point nearest the destination.
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = std::numeric_limits<float>::infinity();
  bool hit = false;
};

// Marks how the colliders on its node and below take part in the surface.
class NavMeshModifier : public Component {
  TIDY_COMPONENT("NavMeshModifier")

 public:
  NavMeshArea area = NavMeshArea::Walkable;
  void Fields(FieldVisitor& v) override;
};

class NavMeshSurface : public Component {
  TIDY_COMPONENT("NavMeshSurface")

 public:
  NavMeshSurface();
  ~NavMeshSurface() override;

  // --- designer fields (metres, degrees) ---
  float agentRadius = 0.3f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float cellSize = 0.3f;
  float cellHeight = 0.1f;
  int tileSize = 32;  // cells along a tile's side
  int tilesPerFrame = 1;  // tiles a rebuild over frames builds each frame (at least one)

  // Brings the mesh up to date with the scene. True when the mesh is up to date afterwards.
  bool BuildNavMesh();
  // The same, spread over the next frames (see above). The first build, or one that needs a new
  // grid (settings changed, the town outgrew the tile budget), still happens at once.
  void BuildNavMeshOverFrames();
  bool buildPending() const;
  // Drops the mesh; agents are off the mesh until the next build.
  void RemoveData();
  bool hasData() const;
  // Bumped whenever a tile is added, replaced or removed.
  std::uint64_t version() const;

  struct BuildStats {
    int tilesBuilt = 0;    // (re)built with floor in the last BuildNavMesh
    int tilesRemoved = 0;  // whose floor is gone
    int tilesFailed = 0;
    int tilesTotal = 0;    // in the mesh afterwards
  };
  const BuildStats& lastBuild() const { return stats_; }

  // Nearest point of the mesh within maxDistance of `position`.
  bool SamplePosition(const glm::vec3& position, float maxDistance, NavMeshHit& hit) const;
  // Plans from the mesh point nearest `from` to the one nearest `to`; false when the path is invalid.
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) const;

  // The surface that serves the agents of a scene: the first enabled one that holds a mesh.
  static NavMeshSurface* Active(const Scene* scene);
  NavMeshData* data() const { return data_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct PendingBuild;
  enum class PendingStart { Failed, Fresh, Incremental };
  NavSettings Settings() const;
  PendingStart StartBuild();
  void BuildTiles(std::size_t count);
  bool FinishBuild();
  bool BuildFresh();
  bool ReportBuild(const std::string& firstError);
  std::unique_ptr<NavMeshData> data_;
  std::unique_ptr<PendingBuild> pending_;
  BuildStats stats_;
};

class NavMeshAgent : public Component {
  TIDY_COMPONENT("NavMeshAgent")

 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  // --- designer fields ---
  float radius = 0.3f;
  float height = 2.0f;
  float baseOffset = 0.0f;      // the node stands this far above the mesh
  float speed = 3.5f;           // metres per second when following a path; 0: the agent only plans
  float angularSpeed = 120.0f;  // degrees per second when turning to where it goes
  float stoppingDistance = 0.0f;
  // --- switches ---
  bool updatePosition = true;  // false: the agent moves on the mesh but leaves its node alone
  bool updateRotation = true;
  bool isStopped = false;  // keeps the path but does not follow it

  // Puts the agent (and its node) on the mesh point nearest `position`. Without a mesh near it the
  // node goes there anyway and the agent is off the mesh (false). Clears the path.
  bool Warp(const glm::vec3& position);
  // Asks for a path to `target`. False (with a warning) when the agent is disabled.
  bool SetDestination(const glm::vec3& target);
  void ResetPath();
  // Moves by `offset`, staying on the mesh and sliding along its edges. False when off the mesh.
  bool Move(const glm::vec3& offset);
  // Where Move(offset) would take the agent, without moving it; the current position when off the mesh.
  glm::vec3 SampleMove(const glm::vec3& offset);

  bool pathPending() const { return pending_; }
  bool hasPath() const;
  NavMeshPathStatus pathStatus() const { return path_.status; }
  // The corners from where the agent stands now to the end of its path.
  const NavMeshPath& path();
  glm::vec3 destination() const { return destination_; }
  // Along the remaining corners; infinity while pending or without a path.
  float remainingDistance();
  glm::vec3 velocity() const { return velocity_; }
  glm::vec3 nextPosition() const { return position_; }  // where the agent is on the mesh
  bool isOnNavMesh();

  void Update() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  bool Locate();  // makes sure the agent knows its polygon on the current mesh
  void Plan();
  void FollowNode();
  void WriteNode();
  void Steer(float dt);
  NavMeshData* Mesh() const;

  Weak<NavMeshSurface> surface_;
  std::uint64_t meshVersion_ = 0;
  std::uint32_t poly_ = 0;
  glm::vec3 position_{0.0f};
  glm::vec3 written_{std::numeric_limits<float>::quiet_NaN()};
  bool placed_ = false;  // position_ has been taken from the node at least once

  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool pending_ = false;
  bool stale_ = false;  // moved (or the mesh changed) since the path was planned
  NavMeshPath path_;    // as planned; path_.corners[next_] is where the agent heads
  std::size_t next_ = 1;
  NavMeshPath view_;    // what path() hands out
  glm::vec3 velocity_{0.0f};
  bool warnedOff_ = false;
};

}  // namespace engine
