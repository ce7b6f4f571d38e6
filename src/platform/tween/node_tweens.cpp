// The node operations, each a tween over a part of a node's transform. The node is held weakly; the
// tween's target makes it end, untouched, once the node is gone.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/tween.h"
#include "platform/tween/path_curve.h"
#include "platform/tween/spare_storage.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_service.h"

namespace engine {
namespace {

// Euler degrees to a rotation in the scene's order (Z, then X, then Y).
glm::quat EulerQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// A tween of one node, its operation held inline (no closures), so that starting one costs no heap
// call once the tween pool has warmed up. `Op` has Begin(Node&), reading its start, and
// Apply(Node&, float progress).
template <class Op>
class NodeTween final : public TweenCore {
 public:
  NodeTween(Node* node, Op op) : node_(node), op_(std::move(op)) {}

 protected:
  void Begin() override {
    if (Node* n = node_.Get()) op_.Begin(*n);
  }
  void RenderLoop(double t, double /*prev*/, bool /*fire*/, bool /*loopStart*/) override {
    if (Node* n = node_.Get()) op_.Apply(*n, Progress(t));
  }

 private:
  Weak<Node> node_;
  Op op_;
};

template <class Op>
Tween StartNodeTween(Node* node, Op op, float duration) {
  auto core = MakeTweenCore<NodeTween<Op>>(node, std::move(op));
  core->duration = std::max(duration, 0.0f);
  TweenService::Instance().Add(core);
  return Tween(core).SetTarget(node);
}

// A part of the transform read by `Get` and written by `Set`, moved in a straight line.
template <class Get, class Set, class T>
struct ValueOp {
  T start{}, target;
  void Begin(Node& n) { start = Get{}(n); }
  void Apply(Node& n, float p) { Set{}(n, start + (target - start) * p); }
};

template <class Get, class Set, class T>
Tween NodeValue(Node* node, Get, Set, const T& target, float duration) {
  return StartNodeTween(node, ValueOp<Get, Set, T>{T{}, target}, duration);
}

// Point lists and curves of finished paths wait here, emptied, for the next paths: a reward that
// wanders from one path to the next costs no heap call per leg.
constexpr std::size_t kSparePaths = 32;

std::vector<std::vector<glm::vec3>>& SparePointLists() {
  static auto& lists = *new std::vector<std::vector<glm::vec3>>();  // outlives every tween
  return lists;
}

std::vector<std::unique_ptr<PathCurve>>& SpareCurves() {
  static auto& curves = *new std::vector<std::unique_ptr<PathCurve>>();
  return curves;
}

struct PathOp {
  std::vector<glm::vec3> points;
  PathType type;
  int resolution;
  bool local;
  std::unique_ptr<PathCurve> curve;

  PathOp(std::vector<glm::vec3> p, PathType t, int r, bool l) : points(std::move(p)), type(t), resolution(r), local(l) {}
  PathOp(PathOp&&) = default;
  ~PathOp() {
    if (points.capacity() > 0) {
      points.clear();
      KeepSpare(SparePointLists(), std::move(points), kSparePaths);
    }
    if (curve) KeepSpare(SpareCurves(), std::move(curve), kSparePaths);
  }

  void Begin(Node& n) {
    if (!curve) {
      auto& spare = SpareCurves();
      if (spare.empty()) {
        curve = std::make_unique<PathCurve>();
      } else {
        curve = std::move(spare.back());
        spare.pop_back();
      }
    }
    curve->Build(local ? n.localPosition() : n.position(), points, type, resolution);
  }
  void Apply(Node& n, float p) {
    if (!curve) return;
    glm::vec3 at = curve->At(p);
    if (local)
      n.SetLocalPosition(at);
    else
      n.SetPosition(at);
  }
};

Tween PathTween(Node* node, std::vector<glm::vec3> points, float duration, PathType type, int resolution, bool local) {
  return StartNodeTween(node, PathOp(std::move(points), type, resolution, local), duration);
}

}  // namespace

Tween Tweens::Move(Node* node, const glm::vec3& worldTarget, float duration) {
  return NodeValue(node, [](Node& n) { return n.position(); }, [](Node& n, const glm::vec3& v) { n.SetPosition(v); },
                   worldTarget, duration);
}

Tween Tweens::LocalMove(Node* node, const glm::vec3& localTarget, float duration) {
  return NodeValue(node, [](Node& n) { return n.localPosition(); },
                   [](Node& n, const glm::vec3& v) { n.SetLocalPosition(v); }, localTarget, duration);
}

Tween Tweens::LocalMoveX(Node* node, float x, float duration) {
  return NodeValue(node, [](Node& n) { return n.localPosition().x; },
                   [](Node& n, float v) {
                     glm::vec3 p = n.localPosition();
                     p.x = v;
                     n.SetLocalPosition(p);
                   },
                   x, duration);
}

Tween Tweens::LocalMoveY(Node* node, float y, float duration) {
  return NodeValue(node, [](Node& n) { return n.localPosition().y; },
                   [](Node& n, float v) {
                     glm::vec3 p = n.localPosition();
                     p.y = v;
                     n.SetLocalPosition(p);
                   },
                   y, duration);
}

Tween Tweens::Scale(Node* node, float uniformScale, float duration) {
  return Scale(node, glm::vec3(uniformScale), duration);
}

Tween Tweens::Scale(Node* node, const glm::vec3& scale, float duration) {
  return NodeValue(node, [](Node& n) { return n.localScale(); }, [](Node& n, const glm::vec3& v) { n.SetLocalScale(v); },
                   scale, duration);
}

namespace {

struct RotateByOp {
  glm::vec3 degrees;
  glm::quat start{1, 0, 0, 0};
  void Begin(Node& n) { start = n.localRotation(); }
  // Built from the angle at each step, so turns beyond 360 degrees are kept.
  void Apply(Node& n, float p) { n.SetLocalRotation(glm::normalize(start * EulerQuat(degrees * p))); }
};

struct RotateOp {
  glm::quat end;
  glm::quat start{1, 0, 0, 0};
  void Begin(Node& n) { start = n.localRotation(); }
  void Apply(Node& n, float p) {
    glm::quat to = glm::dot(start, end) < 0 ? -end : end;  // the shorter way round
    n.SetLocalRotation(glm::normalize(glm::slerp(start, to, p)));
  }
};

struct JumpOp {
  glm::vec3 target;
  float height;
  int jumps;
  glm::vec3 start{0};
  void Begin(Node& n) { start = n.position(); }
  void Apply(Node& n, float p) {
    glm::vec3 at = start + (target - start) * p;
    // Each hop is a parabola over the straight line, peaking at `height` halfway through it.
    float hops = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(jumps);
    float f = hops - std::floor(hops);
    if (hops >= static_cast<float>(jumps)) f = 0;
    at.y += height * 4.0f * f * (1.0f - f);
    n.SetPosition(at);
  }
};

}  // namespace

Tween Tweens::LocalRotateBy(Node* node, const glm::vec3& degrees, float duration) {
  return StartNodeTween(node, RotateByOp{degrees}, duration);
}

Tween Tweens::LocalRotate(Node* node, const glm::vec3& eulerDegrees, float duration) {
  return StartNodeTween(node, RotateOp{EulerQuat(eulerDegrees)}, duration);
}

Tween Tweens::Jump(Node* node, const glm::vec3& worldTarget, float height, int jumps, float duration) {
  return StartNodeTween(node, JumpOp{worldTarget, height, std::max(jumps, 1)}, duration);
}

Tween Tweens::Path(Node* node, std::vector<glm::vec3> worldPoints, float duration, PathType type, int resolution) {
  return PathTween(node, std::move(worldPoints), duration, type, resolution, false);
}

Tween Tweens::LocalPath(Node* node, std::vector<glm::vec3> localPoints, float duration, PathType type, int resolution) {
  return PathTween(node, std::move(localPoints), duration, type, resolution, true);
}

std::vector<glm::vec3> Tweens::PathPoints() {
  auto& spare = SparePointLists();
  if (spare.empty()) return {};
  std::vector<glm::vec3> points = std::move(spare.back());
  spare.pop_back();
  return points;
}

}  // namespace engine

