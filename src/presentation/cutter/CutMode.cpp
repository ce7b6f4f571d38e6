/*
 * Turns a mouse swipe into a cutting plane and splits the mesh it crosses. Update records the
 * press and release, Cast finds the object under the swipe's middle and derives the plane, Aim
 * stores the target with its mesh, and Cut does the split. Cut works from the shared fields _mesh,
 * _hitTrans, _hitPos and _planeNormal, so these must be set before it runs; CutSelf fills them
 * without a swipe.
 */
#include "presentation/cutter/CutMode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera.h"
#include "platform/input.h"
#include "platform/mesh_cut.h"
#include "platform/physics.h"
#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(CutMode)

namespace {

constexpr float kDegToRad = 0.017453292f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 Normalized(const glm::vec3& v) {
  const float len = glm::length(v);
  // A vector too short to have a direction gives zero instead of a division by almost nothing.
  return len < 0.00001f ? glm::vec3(0.0f) : v / len;
}

// Collision box of a cut piece: the box around its triangles, in its node's space.
void FitCollider(engine::Node* node, const engine::MeshGeometry& mesh) {
  auto* box = node->GetComponent<engine::BoxCollider>();
  if (!box) box = node->AddComponent<engine::BoxCollider>();
  const glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
  box->center = 0.5f * (lo + hi);
  // The minimum keeps a flat piece from getting a box with no thickness.
  box->size = glm::max(hi - lo, glm::vec3(1e-3f));
}

}  // namespace

void CutMode::Update() {
  if (engine::Input::GetMouseButtonDown(0)) _startPos = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonUp(0)) {
    _endPos = engine::Input::mousePosition();
    if (glm::distance(_startPos, _endPos) < MINSWIPEPIXELS) return;
    Cast();
  }
}

float CutMode::SwipeAngle(const glm::vec3& start, const glm::vec3& end) {
  const glm::vec3 s = end - start;
  // Measured from whichever vertical is nearer, so the size stays within 90 degrees and a slanted
  // swipe matches its reverse: (10, 10) and (-10, -10) both give -45, while (10, -10) gives 45.
  const glm::vec3 r = s.y < 0 ? -kUp : kUp;
  const float lengths = glm::length(s) * glm::length(r);
  float g = 0.0f;
  // Rounding can push the cosine just past 1, where acos has no result, hence the clamp. A swipe
  // of no length keeps 0.
  if (lengths >= 1e-15f) g = std::acos(std::clamp(glm::dot(s, r) / lengths, -1.0f, 1.0f)) / kDegToRad;
  if ((s.y < 0 && s.x <= 0) || (s.y >= 0 && s.x > 0)) g = -g;
  return g;
}

void CutMode::Cast() {
  engine::Camera* camera = engine::Camera::main();
  engine::PhysicsWorld* world = engine::PhysicsWorld::Current();
  if (!camera || !world) {
    WarnLog("no main camera or physics world to aim with");
    return;
  }
  const glm::vec3 middle = (_startPos + _endPos) * 0.5f;
  const auto hit = world->Raycast(camera->ScreenPointToRay(glm::vec3(middle.x, middle.y, 0.0f)));
  if (!hit) {
    // Dropping the mesh makes a later Cut return nullptr until Aim has picked a target again.
    _mesh.reset();
    _hitPos = glm::vec3(0.0f);
    return;
  }
  if (!hit->node || !hit->node->CompareTag("cutObj")) return;
  Log("我切到了" + hit->node->name());
  if (!Aim(hit->node)) return;
  _hitPos = hit->point;

  _dir = Normalized(_hitPos - camera->node()->position());
  // Removes the part of world up that lies along the line of sight, leaving the up direction as
  // seen on screen.
  _upDir = Normalized(kUp - _dir * glm::dot(kUp, _dir));
  _planeNormal = glm::cross(_dir, _upDir);
  const float g = SwipeAngle(_startPos, _endPos) * kDegToRad;
  // Turns that up direction about the line of sight by the swipe's angle; at -90 degrees it
  // becomes the negated old normal. The normal must then be taken again, since the first one
  // belongs to the unturned plane.
  _upDir = _upDir * std::cos(g) + _planeNormal * std::sin(g);
  _planeNormal = glm::cross(_dir, _upDir);
  Cut();
}

bool CutMode::Aim(engine::Node* node) {
  auto* renderer = node->GetComponent<engine::MeshRenderer>();
  if (!renderer) {
    WarnLog("\"" + node->name() + "\" is tagged cutObj but has no MeshRenderer to cut");
    return false;
  }
  _hitTrans = node;
  _leftMeshFilter = renderer;
  cutMaterial.assign(1, renderer->color);
  // An object not cut before may have only a primitive shape, so its triangles are built here.
  // Once cut, it has its own geometry, and further cuts start from what is left of it.
  _mesh = renderer->geometry ? renderer->geometry
                             : std::make_shared<const engine::MeshGeometry>(engine::PrimitiveGeometry(renderer->mesh));
  return true;
}

engine::Node* CutMode::Cut() {
  engine::Node* target = _hitTrans.Get();
  engine::MeshRenderer* renderer = _leftMeshFilter.Get();
  if (!_mesh || !target || !renderer) return nullptr;
  // The plane in the object's own space: a point through the inverse transform, the normal through
  // the transpose, which keeps it square to the plane under a non-uniform scale.
  const glm::mat4& toWorld = target->localToWorldMatrix();
  const engine::CutPlane plane{glm::vec3(glm::inverse(toWorld) * glm::vec4(_hitPos, 1.0f)),
                               glm::transpose(glm::mat3(toWorld)) * _planeNormal};
  engine::MeshCutResult parts = engine::CutMesh(*_mesh, plane);
  // A plane that only grazes the object would leave an empty piece behind: leave it whole.
  if (!parts.Cuts()) return nullptr;

  auto left = std::make_shared<const engine::MeshGeometry>(std::move(parts.left));
  auto right = std::make_shared<const engine::MeshGeometry>(std::move(parts.right));
  renderer->geometry = left;
  FitCollider(target, *left);
  // A second Cut without a new Aim then works on the remaining part, not the whole mesh.
  _mesh = left;

  // A sibling under the same parent, so copying the local transform below puts the piece exactly
  // where it was before the cut.
  engine::Node* piece = target->scene()->CreateNode("newObj" + std::to_string(newObjNum), target->parent());
  piece->SetTag("cutObj");
  piece->SetLayer(target->layer());
  // The piece's triangles are in the cut object's space, so it takes the whole transform, scale too.
  piece->SetLocalPosition(target->localPosition());
  piece->SetLocalRotation(target->localRotation());
  piece->SetLocalScale(target->localScale());
  auto* pieceRenderer = piece->AddComponent<engine::MeshRenderer>();
  pieceRenderer->geometry = right;
  pieceRenderer->color = cutMaterial.empty() ? renderer->color : cutMaterial.front();
  pieceRenderer->shading = renderer->shading;
  pieceRenderer->castShadows = renderer->castShadows;
  pieceRenderer->receiveShadows = renderer->receiveShadows;
  FitCollider(piece, *right);
  ++newObjNum;
  return piece;
}

engine::Node* CutMode::CutSelf() {
  if (!Aim(node())) return nullptr;
  // This plane is in world space, so an object that does not reach across height 0 stays whole.
  _hitPos = glm::vec3(0.0f);
  _planeNormal = kUp;
  return Cut();
}
