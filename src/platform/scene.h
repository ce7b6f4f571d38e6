#pragma once
// Scene facility: nodes with components, the way the game's objects exist.
//
// The world is y-up and left-handed: +X right, +Y up, +Z forward. A positive rotation about +Y turns
// right (+Z towards +X). Euler angles are degrees and apply Z, then X, then Y.
//
// Ownership: a Scene owns its root nodes, a Node owns its children and its components. Templates
// (see resources.h) are detached node trees that belong to no scene; their components never get
// hooks. Instantiate() clones a tree into a scene.
//
// Component hooks, all on the frame thread:
//   Awake       once, when the component first sits on a node that is active in the hierarchy
//   OnEnable    each time it becomes active-and-enabled
//   Start       once, before its first Update
//   Update      each frame while active-and-enabled (components made active during a pass wait for the next)
//   LateUpdate  each frame after every Update, routine and tween
//   OnDisable   each time it stops being active-and-enabled (also before OnDestroy)
//   OnDestroy   once, when its node or itself is destroyed (deferred to the end of the frame)
// Activating a node wakes the active-self components below it in tree order.
//
// Implemented in platform/scene/*.cpp.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/fields.h"

namespace engine {

class Node;
class Scene;
class Collider;  // physics.h

// Told when the world transform of a watched node (Node::WatchTransform) may have changed, so that a
// cache of world placements (physics) refreshes what moved instead of looking at everything. A node
// is told once; it is told again only after the watcher has called its TransformSeen().
class TransformWatcher {
 public:
  virtual void NodeMoved(Node& node) = 0;
  // The scene is being destroyed (its nodes go next, each telling nothing more): the watcher must not
  // look at it again.
  virtual void SceneGone() = 0;

 protected:
  ~TransformWatcher() = default;
};

// Names of the 32 scene layers (a node's layer() is the number; a camera's culling mask and a ray's
// layer mask have bit n for layer n). Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
// 4 "Water", 5 "UI"; the game names the others it uses with SetLayerName.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  // -1 when no layer has this name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; a name no layer has adds nothing (and logs a warning).
  static int GetMask(std::initializer_list<std::string_view> names);
  // Out of range: a warning, and nothing changes.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names only.
  static void ResetForTests();
};

// A handle that turns null when its object is destroyed. Cheap to copy; never dangles.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : object_(object), life_(object ? object->LifeToken() : std::weak_ptr<void>()) {}
  T* Get() const { return life_.expired() ? nullptr : object_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& o) const { return Get() == o.Get(); }

 private:
  T* object_ = nullptr;
  std::weak_ptr<void> life_;
};

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The name this type is registered under (the name templates use). Each concrete type states it.
  virtual std::string_view TypeName() const = 0;

  Node* node() const { return node_; }
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Whether the scene calls this component's Update each frame (true unless turned off). A component
  // with nothing to do for a while turns it off and on again when there is; it keeps its place in
  // the update order, its Start still comes first, and LateUpdate is not affected.
  bool updating() const { return !updateAsleep_; }
  void SetUpdating(bool on);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Update and LateUpdate: see below, where the ones that are not overridden are kept.
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A trigger collider of this node started overlapping `other` (delivered to both nodes' components).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  // The app went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Designer fields: what templates set and what a clone copies. See fields.h.
  virtual void Fields(FieldVisitor& /*visitor*/) {}

  std::weak_ptr<void> LifeToken() const { return life_; }
  bool IsDestroyPending() const { return destroyPending_; }

  // A small number for this object's concrete type, the same for every object of that type. Found on
  // first use (after construction, when the object knows its type) and kept.
  int typeIndex() const {
    if (typeIndex_ < 0) typeIndex_ = TypeIndexOf(typeid(*this));
    return typeIndex_;
  }

 protected:
  // Called by the constructor of a type that lays its node out (see Node::NoteLayoutChange): the
  // node it is added to takes part in a layout, and with arrangesChildren so do its children's places.
  void JoinLayout(bool arrangesChildren = false) {
    joinsLayout_ = true;
    arrangesChildren_ = arrangesChildren;
  }
  // Sets a field a layout reads; a new value is noted on the node.
  template <class T>
  void SetLayoutField(T& field, const T& value);

 private:
  friend class Node;
  friend class Scene;
  static int TypeIndexOf(const std::type_info& type);

  // Overridden by the types that have them. Most components have neither, so these defaults note
  // that they ran and the scene calls them no more. Private, so that no override can call them as
  // its base (which would mark its own type as having none).
  virtual void Update() { noUpdate_ = true; }
  virtual void LateUpdate() { noLateUpdate_ = true; }

  mutable int typeIndex_ = -1;
  bool noUpdate_ = false;
  bool noLateUpdate_ = false;
  Node* node_ = nullptr;
  std::shared_ptr<char> life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool updateAsleep_ = false;
  bool joinsLayout_ = false;
  bool arrangesChildren_ = false;
  int activeIndex_ = -1;  // slot in the scene's list of active components
  int updateIndex_ = -1;  // slot in its list of components to Update, -1 when not there
  int lateIndex_ = -1;    // slot in its list of components to LateUpdate
};

// The component as a T (a component type or an interface it implements), or nullptr when it is
// none: a dynamic_cast whose answer is kept for each concrete type, so that a lookup costs an index
// and an add instead of a walk over the type's bases with a string compare at each (type names are
// compared by string across shared libraries). Frame thread only, like the components themselves.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min(), kNone = kUnknown + 1;
    // Where the T part sits in each concrete type (by type index), or kNone.
    static std::vector<std::ptrdiff_t> offsets;
    const auto index = static_cast<std::size_t>(c->typeIndex());
    if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[index];
    if (offset == kUnknown) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
      return t;
    }
    return offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

// Declares the registry name of a component type: TIDY_COMPONENT("BoxCollider").
#define TIDY_COMPONENT(name)                                                 \
 public:                                                                     \
  static constexpr std::string_view kTypeName = name;                        \
  std::string_view TypeName() const override { return kTypeName; }           \
                                                                             \
 private:

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- identity ---
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Scene* scene() const { return scene_; }
  bool IsDestroyPending() const { return destroyPending_; }

  // --- hierarchy ---
  Node* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  Node* child(std::size_t index) const { return children_[index].get(); }
  // Room for `count` children, for a node whose children come and go in play.
  void ReserveChildren(std::size_t count) { children_.reserve(count); }
  int GetSiblingIndex() const;
  // Clamped to the list; a node outside any scene and without parent stays where it is.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Moves this node under `parent` (nullptr: a root of its scene). With worldPositionStays the world
  // placement is kept and the local one recomputed; otherwise the local placement is kept.
  // Both nodes must belong to the same scene (or both to no scene).
  void SetParent(Node* parent, bool worldPositionStays = true);
  // Child by slash path relative to this node ("Model/Bag"); ".." climbs; nullptr when absent.
  Node* Find(std::string_view path) const;
  // Path from the scene root ("World1/House/Pad"), for log lines.
  std::string Path() const;
  bool IsChildOf(const Node* ancestor) const;

  // --- transform ---
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
  // Bumped when this node's world transform may have changed since it was last computed (physics
  // compares it, then reads the transform).
  std::uint64_t transformVersion() const { return transformVersion_; }
  // Counted: while any watch is on, a change of this node's world transform (its own or an
  // ancestor's) is told to its scene's TransformWatcher.
  // Returns the watches left.
  int WatchTransform(bool on) { return transformWatches_ += on ? 1 : -1; }
  void TransformSeen() { transformTold_ = false; }

  // --- layout ---
  // A node holding a component that lays it out (the UI's rectangles, ui.h) takes part in a layout,
  // and notes each change of its own that a layout reads: activation, parent, sibling order, its
  // components and their enabling, and its place when its parent arranges its children (holds a
  // layout group); those components note changes of their own fields. A note counts in this node
  // and every node above it, and in one count for all nodes, so a layout of a subtree (a canvas),
  // or a size worked out from one, holds while the count it was made at stays.
  void NoteLayoutChange();
  bool inLayout() const { return inLayout_; }
  std::uint64_t layoutChanges() const { return layoutChanges_; }
  static std::uint64_t layoutVersion();

  // --- activation ---
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // --- components ---
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  // This node and its subtree in tree order; inactive nodes are skipped unless includeInactive.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive, false);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return FirstInChildren<T>(includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (T* t = n->GetComponent<T>()) return t;
    return nullptr;
  }

  std::weak_ptr<void> LifeToken() const { return life_; }
  Weak<Node> weak() { return Weak<Node>(this); }

  // Detached trees (templates) are made with this; they join a scene only through Instantiate.
  static std::unique_ptr<Node> CreateDetached(std::string name);
  Node* CreateChild(std::string name);
  // Appends a detached tree as the last child of this detached node (template building only).
  Node* AdoptChild(std::unique_ptr<Node> child);

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) {
        out.push_back(t);
        if (firstOnly) return;
      }
    for (auto& ch : children_) {
      ch->CollectInChildren<T>(out, includeInactive, firstOnly);
      if (firstOnly && !out.empty()) return;
    }
  }
  template <class T>
  T* FirstInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
    for (auto& ch : children_)
      if (T* t = ch->FirstInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  void MarkTransformDirty();
  // A change of the local position: a layout's when this node's place is its parent's to arrange.
  void Placed(const glm::vec3& before) {
    if (inLayout_ && parent_ && parent_->arrangesChildren_ && (before.x != localPosition_.x || before.y != localPosition_.y))
      NoteLayoutChange();
  }
  void RefreshActiveInHierarchy(bool parentActive);
  std::unique_ptr<Node> DetachFromParent();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;
  mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool rotationDirty_ = true;
  mutable std::uint64_t transformVersion_ = 1;
  int transformWatches_ = 0;
  bool transformTold_ = false;
  std::uint64_t layoutChanges_ = 0;
  bool inLayout_ = false;
  bool arrangesChildren_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  std::shared_ptr<char> life_;
};

template <class T>
void Component::SetLayoutField(T& field, const T& value) {
  if (field == value) return;
  field = value;
  if (node_) node_->NoteLayoutChange();
}

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene in play ("the loaded scene"); the most recently constructed one that is still alive.
  static Scene* Current();

  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Clones `source` (a template or a scene node) with its components and designer fields. References
  // that point inside `source` point to the clone's counterparts; others stay. The clone's hooks run
  // (Awake, OnEnable) before this returns when the clone is active in the hierarchy.
  Node* Instantiate(const Node& source, Node* parent = nullptr, bool worldPositionStays = false);

  // Deferred to the end of the frame: the node leaves the hierarchy then, after OnDisable and OnDestroy
  // of every component below it. Destroying twice is harmless.
  void Destroy(Node* node);
  void Destroy(Component* component);

  std::size_t rootCount() const { return roots_.size(); }
  Node* root(std::size_t index) const { return roots_[index].get(); }
  // By root name, or by slash path starting at a root ("World1/Houses/Pad").
  Node* Find(std::string_view path) const;
  // First node with this name anywhere in the scene (tree order), active or not.
  Node* FindByName(std::string_view name) const;

  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& r : roots_) r->CollectInChildren<T>(out, includeInactive, false);
    return out;
  }
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto& r : roots_)
      if (T* t = r->FirstInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  // --- driven by the frame loop (loop.h), in its order ---
  void RunUpdate();      // Start (first time) then Update of each active-and-enabled component
  void RunLateUpdate();
  void FlushDestroyed();  // carries out the deferred destructions
  void BroadcastApplicationPause(bool paused);

  // Notified after a node was cloned in, or before one is destroyed (physics and rendering caches).
  std::uint64_t structureVersion() const { return structureVersion_; }
  // The one watcher of watched nodes' moves (nullptr: none).
  void SetTransformWatcher(TransformWatcher* watcher) { transformWatcher_ = watcher; }
  TransformWatcher* transformWatcher() const { return transformWatcher_; }

 private:
  friend class Node;
  friend class Component;
  void Attach(Node* node);  // sets scene pointers below node
  void Activate(Component* c);
  void Deactivate(Component* c);
  void AwakeSubtree(Node* node);
  void DestroyNow(Node* node);

  std::vector<std::unique_ptr<Node>> roots_;
  void CompactUpdateLists();

  std::vector<Component*> active_;
  std::size_t activeHoles_ = 0;
  // The active components whose types may have Update / LateUpdate, in activation order; a type
  // found to have none leaves after its first call. A sleeping slot is skipped without touching its
  // component, so a town of resting pieces costs a walk over this array only.
  struct UpdateSlot {
    Component* component;
    bool asleep;
  };
  std::vector<UpdateSlot> updates_;
  std::vector<Component*> lateUpdates_;
  std::size_t updateHoles_ = 0, lateHoles_ = 0;
  bool updating_ = false;
  std::vector<Weak<Node>> pendingNodes_;
  std::vector<Weak<Component>> pendingComponents_;
  std::uint64_t structureVersion_ = 1;
  TransformWatcher* transformWatcher_ = nullptr;
};

}  // namespace engine
