/*
 * Keeps an agent's own position and polygon on the baked mesh, plans paths from there and walks
 * along their corners. Apart from Warp, calls that need the mesh run FollowNode, which adopts a
 * node moved by others, and then Locate, which finds the polygon; FollowNode clears poly_ and
 * Locate refills it, so the order matters. SetDestination hands the request to Plan, and it waits
 * in pending_ while no polygon is found. stale_ marks a path planned before a move or mesh change;
 * Update replans it when steering, path() when it is read.
 */
#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/loop.h"
#include "platform/navigation.h"
#include "platform/navigation/nav_mesh_data.h"
#include "platform/resources.h"

namespace engine {

TIDY_REGISTER_COMPONENT(NavMeshAgent)

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// A node that moved by less than this was not moved by anyone but us.
constexpr float kMovedEpsilon = 1e-4f;

// Brings an angle into [-180, 180) so a turn takes the short way round. From 170 to -170 the
// difference is -340: adding 180 gives -160, fmod keeps that, adding 360 gives 200, and the result
// is 20.
float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

}  // namespace

NavMeshAgent::NavMeshAgent() {
  path_.corners.reserve(NavMeshPath::kMaxCorners);
  view_.corners.reserve(NavMeshPath::kMaxCorners + 1);  // where the agent stands, then the rest
}
NavMeshAgent::~NavMeshAgent() = default;

// Null when there is no surface or it holds no data. Callers dereference the result unchecked, so
// Locate must have returned true first.
NavMeshData* NavMeshAgent::Mesh() const {
  NavMeshSurface* s = surface_.Get();
  return s ? s->data() : nullptr;
}

void NavMeshAgent::FollowNode() {
  if (!node()) return;
  glm::vec3 nodePos = node()->position();
  // written_ starts as NaN, and the negated <= makes that count as moved. With updatePosition off
  // the node is read once to place the agent, then ignored until a Warp.
  bool movedByOthers = updatePosition && !(glm::distance(nodePos, written_) <= kMovedEpsilon);
  if (placed_ && !movedByOthers) return;
  position_ = nodePos - glm::vec3(0, baseOffset, 0);
  written_ = nodePos;
  placed_ = true;
  poly_ = 0;
  if (hasDestination_) stale_ = true;
}

void NavMeshAgent::WriteNode() {
  node()->SetPosition(position_ + glm::vec3(0, baseOffset, 0));
  written_ = node()->position();
}

bool NavMeshAgent::Locate() {
  NavMeshSurface* s = NavMeshSurface::Active(scene());
  if (!s) {
    surface_ = {};
    poly_ = 0;
    return false;
  }
  NavMeshData* d = s->data();
  bool same = s == surface_.Get() && d->version() == meshVersion_;
  if (same && poly_) return true;
  if (!same && hasDestination_) stale_ = true;  // the path may cross tiles that changed
  surface_ = s;
  meshVersion_ = d->version();
  // Refs carry a salt: one from an untouched tile stays valid across a version change, while one
  // from a replaced tile fails here.
  if (d->IsValid(poly_)) return true;
  // New mesh, rebuilt tile, or a fresh position: stand on the nearest polygon.
  glm::vec3 nearest;
  glm::vec3 extents(2.0f, std::max(height, 1.0f), 2.0f);
  poly_ = d->FindNearest(position_, extents, &nearest);
  if (!poly_) return false;
  if (glm::distance(nearest, position_) > kMovedEpsilon) {
    position_ = nearest;
    if (updatePosition && node()) WriteNode();
  }
  return true;
}

bool NavMeshAgent::isOnNavMesh() {
  FollowNode();
  return Locate();
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  ResetPath();
  position_ = position - glm::vec3(0, baseOffset, 0);
  placed_ = true;
  poly_ = 0;
  meshVersion_ = 0;
  bool onMesh = Locate();
  // Written even with updatePosition off: a warp moves the node to the snapped point, or to the
  // requested one when off the mesh.
  if (node()) WriteNode();
  return onMesh;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  pending_ = false;
  stale_ = false;
  path_.ClearCorners();
  next_ = 1;
  velocity_ = glm::vec3(0);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!isActiveAndEnabled()) {
    log::Warning("NavMeshAgent.SetDestination: the agent on \"" + (node() ? node()->Path() : std::string()) +
                 "\" is disabled or inactive; enable it first");
    return false;
  }
  destination_ = target;
  hasDestination_ = true;
  pending_ = true;
  Plan();
  return true;
}

void NavMeshAgent::Plan() {
  FollowNode();
  // Without a mesh the request waits; Update tries again each frame.
  if (!Locate()) return;
  Mesh()->Plan(poly_, position_, destination_, path_);
  next_ = 1;
  // Cleared even when the path came out invalid, so an unreachable target is not searched for
  // again every frame; it gets another try once stale_ is set.
  pending_ = false;
  stale_ = false;
}

bool NavMeshAgent::hasPath() const {
  return hasDestination_ && !pending_ && path_.status != NavMeshPathStatus::PathInvalid && !path_.corners.empty();
}

// The result refers to view_, which the next call overwrites. Corners already passed are replaced
// by the current position.
const NavMeshPath& NavMeshAgent::path() {
  if (hasDestination_ && !pending_ && isActiveAndEnabled()) {
    FollowNode();
    Locate();
    if (stale_) Plan();
  }
  view_.status = path_.status;
  view_.corners.clear();
  if (hasPath()) {
    view_.corners.push_back(position_);
    for (std::size_t i = next_; i < path_.corners.size(); ++i) view_.corners.push_back(path_.corners[i]);
  }
  return view_;
}

float NavMeshAgent::remainingDistance() {
  if (pending_ || !hasDestination_) return kInfinity;
  const NavMeshPath& p = path();
  if (p.corners.empty()) return kInfinity;
  float d = 0;
  for (std::size_t i = 1; i < p.corners.size(); ++i) d += glm::distance(p.corners[i - 1], p.corners[i]);
  return d;
}

bool NavMeshAgent::Move(const glm::vec3& offset) {
  if (!isActiveAndEnabled()) return false;
  FollowNode();
  if (!Locate()) {
    if (!warnedOff_)
      log::Warning("NavMeshAgent.Move: the agent on \"" + (node() ? node()->Path() : std::string()) +
                   "\" is not on a navigation mesh; build one or Warp the agent onto it");
    warnedOff_ = true;
    return false;
  }
  warnedOff_ = false;
  // position_ is both start and result here; this works because MoveAlong reads the start before
  // writing the result.
  poly_ = Mesh()->MoveAlong(poly_, position_, position_ + offset, position_);
  if (hasDestination_) stale_ = true;
  if (updatePosition) WriteNode();
  return true;
}

glm::vec3 NavMeshAgent::SampleMove(const glm::vec3& offset) {
  if (!isActiveAndEnabled()) return node() ? node()->position() : glm::vec3(0.0f);
  FollowNode();
  if (!Locate()) return node() ? node()->position() : position_;
  glm::vec3 reached = position_;
  Mesh()->MoveAlong(poly_, position_, position_ + offset, reached);
  return reached + glm::vec3(0, baseOffset, 0);
}

void NavMeshAgent::Update() {
  velocity_ = glm::vec3(0);
  if (!hasDestination_) return;
  if (pending_) {
    Plan();
    if (pending_) return;
  }
  FollowNode();
  if (!Locate()) return;
  bool steering = speed > 0 && !isStopped;
  if (!steering) return;  // a planning-only agent replans lazily, when its path is read
  if (stale_) Plan();
  Steer(Time::deltaTime());
}

void NavMeshAgent::Steer(float dt) {
  if (dt <= 0 || !hasPath()) return;
  const auto& corners = path_.corners;
  float remaining = 0;
  glm::vec3 from = position_;
  for (std::size_t i = next_; i < corners.size(); ++i) {
    remaining += glm::distance(from, corners[i]);
    from = corners[i];
  }
  if (remaining <= stoppingDistance) return;
  // At speed 3.5 and dt 0.02 the budget is 0.07 m. If the next corner is 0.05 m away, it is passed
  // and the other 0.02 m goes towards the corner after it.
  float budget = std::min(speed * dt, remaining - stoppingDistance);
  glm::vec3 goal = position_;
  while (budget > 0 && next_ < corners.size()) {
    glm::vec3 seg = corners[next_] - goal;
    float len = glm::length(seg);
    if (len <= budget) {
      goal = corners[next_];
      budget -= len;
      ++next_;
    } else {
      goal += seg / len * budget;
      budget = 0;
    }
  }
  glm::vec3 start = position_;
  poly_ = Mesh()->MoveAlong(poly_, position_, goal, position_);
  // Measured from the ground really covered, so an agent held back by an edge reports less than
  // its speed.
  velocity_ = (position_ - start) / dt;
  if (updatePosition) WriteNode();
  glm::vec2 heading(velocity_.x, velocity_.z);
  if (updateRotation && glm::length(heading) > 1e-4f) {
    // Yaw about +Y: positive turns +Z towards +X.
    glm::vec3 f = node()->forward();
    float current = glm::degrees(std::atan2(f.x, f.z));
    float wanted = glm::degrees(std::atan2(heading.x, heading.y));
    float delta = Wrap180(wanted - current);
    // At 120 degrees per second and dt 0.02, the agent turns at most 2.4 degrees this frame.
    float step = angularSpeed * dt;
    float yaw = current + std::clamp(delta, -step, step);
    node()->SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  }
}

// The request is dropped, not paused: once enabled again, the agent needs a new SetDestination.
void NavMeshAgent::OnDisable() { ResetPath(); }

void NavMeshAgent::Fields(FieldVisitor& v) {
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("baseOffset", baseOffset);
  v.Field("speed", speed);
  v.Field("angularSpeed", angularSpeed);
  v.Field("stoppingDistance", stoppingDistance);
  v.Field("updatePosition", updatePosition);
  v.Field("updateRotation", updateRotation);
}

}  // namespace engine
