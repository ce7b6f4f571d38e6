/*
 * Implements the node half of the scene tree: each node owns its children and components, and a
 * root inside a scene is owned by that scene's root list. Local position, rotation and scale are
 * the stored truth; world matrix and rotation are caches that setters mark stale down the subtree
 * and getters rebuild up through the parents. Layout changes travel the other way, counted on
 * every ancestor. Activation runs downward and calls the scene's Activate and Deactivate, so
 * component hooks can run inside SetActive, SetParent and AddComponent. Detached trees have no
 * scene and trigger no hooks here.
 */
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene/euler.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)), life_(std::make_shared<char>(0)) {}

Node::~Node() {
  // Children first, then components, so a component's destructor may still look at its node.
  children_.clear();
  components_.clear();
}

std::unique_ptr<Node> Node::CreateDetached(std::string name) { return std::make_unique<Node>(std::move(name)); }

Node* Node::CreateChild(std::string name) {
  // Inside a scene the scene must make the node, since it also sets the scene pointer and active
  // state and advances the structure version.
  if (scene_) return scene_->CreateNode(std::move(name), this);
  auto child = std::make_unique<Node>(std::move(name));
  child->parent_ = this;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  return raw;
}

// Takes ownership in every case: when the join is refused, the tree passed in is destroyed with
// the parameter.
Node* Node::AdoptChild(std::unique_ptr<Node> child) {
  if (scene_ || !child || child->scene_) {
    log::Error("Node::AdoptChild: only detached trees can be joined this way; use Scene::Instantiate");
    return nullptr;
  }
  child->parent_ = this;
  Node* raw = child.get();
  children_.push_back(std::move(child));
  return raw;
}

// --- hierarchy ---------------------------------------------------------------------------------

int Node::GetSiblingIndex() const {
  // A detached root (a template) has no siblings.
  if (!parent_ && !scene_) return 0;
  // Roots have no parent pointer, so their siblings are the scene's root list.
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_ && !scene_) return;
  if (inLayout_) NoteLayoutChange();
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  // Clamped after the erase, when the list is one shorter, so the index is the final position.
  // With A B C D, moving A to 1 gives B A C D; moving it to 10 clamps to 3 and gives B C D A.
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void Node::SetAsLastSibling() {
  if (!parent_ && !scene_) return;
  SetSiblingIndex(int((parent_ ? parent_->children_ : scene_->roots_).size()) - 1);
}

// Hands the sole ownership to the caller, who must keep it or the subtree dies; SetParent stores
// it again, Scene::FlushDestroyed drops it. The node must be held by a parent or a scene, as
// nothing is checked. The scene pointer and cached transforms are left as they were.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

// A node counts as its own child here, which is how SetParent also refuses to put a node under
// itself.
bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    log::Error("Node::SetParent: '" + name_ + "' cannot become a child of its own descendant '" + parent->name_ + "'");
    return;
  }
  if (parent && parent->scene_ != scene_) {
    log::Error("Node::SetParent: '" + name_ + "' and '" + parent->name_ +
               "' belong to different scenes; use Scene::Instantiate to bring a template in");
    return;
  }
  if (!parent && !scene_) {
    log::Error("Node::SetParent: a detached node '" + name_ + "' cannot become a root");
    return;
  }
  // World values are read before detaching, because they are computed through the old parent.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  // Noted where it leaves and again where it arrives, when it holds something laid out.
  const bool laidOut = layoutChanges_ != 0;
  if (laidOut) NoteLayoutChange();
  std::unique_ptr<Node> self = DetachFromParent();
  parent_ = parent;
  (parent ? parent->children_ : scene_->roots_).push_back(std::move(self));
  // Without this the local values are kept, so the node moves along with its new parent's frame.
  if (worldPositionStays) {
    if (parent) {
      glm::quat pr = parent->rotation();
      glm::vec3 ps = parent->lossyScale();
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = glm::normalize(glm::inverse(pr) * wr);
      // The division is guarded against a zero parent scale and the sign is put back afterwards. A
      // world scale of 4 under a parent scale of -2 gives 4 / 2 * -1 = -2, and -2 * -2 is 4 again.
      localScale_ = ws / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  MarkTransformDirty();
  if (laidOut) NoteLayoutChange();
  // Comes last because it may run component hooks, which should see the new parent and transform.
  RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

// Walks one path part at a time and takes the first child of that name not awaiting destruction.
// Empty parts are skipped, so "/a" equals "a", and an empty path gives this node. "a/../b" enters
// a, returns here, then enters b. Climbing above the root gives null.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

std::string Node::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// --- transform ---------------------------------------------------------------------------------

void Node::MarkTransformDirty() {
  // A world transform (and rotation, kept apart) is computed from the parent's, so a node not
  // computed since it last changed has its whole subtree in that state too: nothing more to mark,
  // and whoever looks at the version or was told of the move has not yet looked at the transform.
  // Without this, a skeleton posed bone by bone marked each subtree again and again.
  if (worldDirty_ && rotationDirty_) return;
  worldDirty_ = true;
  rotationDirty_ = true;
  ++transformVersion_;
  if (transformWatches_ && !transformTold_ && scene_)
    if (TransformWatcher* watcher = scene_->transformWatcher()) {
      // Set before the call, and no further notice goes out while it stays set.
      transformTold_ = true;
      watcher->NodeMoved(*this);
    }
  for (auto& c : children_) c->MarkTransformDirty();
}

// A transform set to what it already is moves nothing: labels and trackers set theirs every frame,
// and each mark had their subtrees' world transforms made again and physics told of a move.
void Node::SetLocalPosition(const glm::vec3& p) {
  if (p == localPosition_) return;
  const glm::vec3 before = localPosition_;
  localPosition_ = p;
  MarkTransformDirty();
  Placed(before);
}
void Node::SetLocalRotation(const glm::quat& r) {
  // Normalized before comparing, so a scaled form of the present rotation does not count as a
  // change.
  const glm::quat n = glm::normalize(r);
  if (n == localRotation_) return;
  localRotation_ = n;
  MarkTransformDirty();
}
void Node::SetLocalScale(const glm::vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkTransformDirty();
}
// Angles are derived from the quaternion, not remembered, so they may read back differently: -30
// returns as 330, and (100, 0, 0) as the equal rotation (80, 180, 180).
glm::vec3 Node::localEulerAngles() const { return QuatToEulerDegrees(localRotation_); }
void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerDegreesToQuat(degrees)); }

// Rebuilding recurses through the parents first, so a clean node has clean ancestors.
// MarkTransformDirty's early return depends on that.
const glm::mat4& Node::localToWorldMatrix() const {
  if (worldDirty_) {
    // Read right to left: a point is scaled, then rotated, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

glm::mat4 Node::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Node::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Node::rotation() const {
  if (rotationDirty_) {
    rotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return rotation_;
}

// A plain product per axis that ignores rotations between the levels, so it is approximate when a
// rotated node sits under a non-uniform scale.
glm::vec3 Node::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// Compared where they are given: under a parent, a world place taken back to local space comes out a
// rounding away from the local one it was made from.
void Node::SetPosition(const glm::vec3& p) {
  if (!parent_) return SetLocalPosition(p);
  if (p != position()) SetLocalPosition(parent_->InverseTransformPoint(p));
}

void Node::SetRotation(const glm::quat& r) {
  if (!parent_) return SetLocalRotation(r);
  if (glm::normalize(r) != rotation()) SetLocalRotation(glm::inverse(parent_->rotation()) * r);
}

void Node::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

glm::vec3 Node::eulerAngles() const { return QuatToEulerDegrees(rotation()); }
void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegreesToQuat(degrees)); }

glm::vec3 Node::forward() const { return glm::normalize(rotation() * glm::vec3(0, 0, 1)); }
glm::vec3 Node::right() const { return glm::normalize(rotation() * glm::vec3(1, 0, 0)); }
glm::vec3 Node::up() const { return glm::normalize(rotation() * glm::vec3(0, 1, 0)); }

glm::vec3 Node::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}
// Uses rotation only, so the length of the vector is kept and scale has no effect.
glm::vec3 Node::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Node::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  glm::vec3 dir = worldTarget - position();
  // A target within about 1e-6 units gives no direction, so the present rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

// --- layout ------------------------------------------------------------------------------------

namespace {
std::uint64_t allLayoutChanges = 1;
}

std::uint64_t Node::layoutVersion() { return allLayoutChanges; }

// Raises the global count once and the count of this node and each ancestor. A nonzero count
// therefore marks a node that has had layout noted in its subtree, which SetParent and the scene
// test before noting a move.
void Node::NoteLayoutChange() {
  ++allLayoutChanges;
  for (Node* n = this; n; n = n->parent_) ++n->layoutChanges_;
}

// --- activation --------------------------------------------------------------------------------

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged state ends the walk, since the descendants depend on it. A child switched off by
  // itself stays off when its parent comes on, and its subtree is not visited.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (inLayout_) NoteLayoutChange();
  if (scene_) {
    // Tree order: this node's components, then its children's, as the player would read the tree.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now)
        scene_->Activate(c);
      else
        scene_->Deactivate(c);
    }
  }
  // Looped by index because hooks may add children while this runs, which would invalidate
  // iterators.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(now);
}

// --- components --------------------------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  // These flags are only raised here, and before activation, so Awake and OnEnable already find
  // the node marked.
  inLayout_ = inLayout_ || raw->joinsLayout_;
  arrangesChildren_ = arrangesChildren_ || raw->arrangesChildren_;
  if (inLayout_) NoteLayoutChange();
  if (scene_ && activeInHierarchy_) scene_->Activate(raw);
  return raw;
}

}  // namespace engine
