#include "platform/scene.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "platform/log.h"
#include "platform/scene/clone.h"

namespace engine {

// --- Component ---------------------------------------------------------------------------------

Component::Component() : life_(std::make_shared<char>(0)) {}
Component::~Component() = default;

int Component::TypeIndexOf(const std::type_info& type) {
  // By type_index, which compares names: one type seen through two shared libraries is one type.
  static std::unordered_map<std::type_index, int> indices;
  // The size is read before the insertion, so the first type asked for gets 0, the next 1, and a
  // known type keeps its number. Numbers depend on the order of first use.
  auto [it, added] = indices.try_emplace(std::type_index(type), static_cast<int>(indices.size()));
  return it->second;
}

Scene* Component::scene() const { return node_ ? node_->scene_ : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy_ && node_->scene_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_ && node_->inLayout_) node_->NoteLayoutChange();
  Scene* s = scene();
  if (!s || !node_->activeInHierarchy_) return;
  if (enabled)
    s->Activate(this);
  else
    s->Deactivate(this);
}

void Component::SetUpdating(bool on) {
  if (updateAsleep_ == !on) return;
  updateAsleep_ = !on;
  // A component not yet started sleeps from its first pass on, after its Start.
  Scene* s = scene();
  // The flag is mirrored in the slot, so RunUpdate can skip a sleeper without touching the
  // component. A negative index means it is not in the list.
  if (s && updateIndex_ >= 0 && started_) s->updates_[updateIndex_].asleep = !on;
}

// --- Scene -------------------------------------------------------------------------------------

namespace {
std::vector<Scene*>& SceneStack() {
  static std::vector<Scene*> stack;
  return stack;
}

// The scene's lists of components (active, to update, to late-update) leave a hole where one goes,
// and are closed up at the end of a frame once the holes are many. A slot is the component or
// carries it.
template <class Slot>
Component*& ComponentIn(Slot& slot) {
  // A pointer has no `component` member, so the other branch must not be compiled for the lists
  // that hold plain pointers.
  if constexpr (std::is_pointer_v<Slot>) {
    return slot;
  } else {
    return slot.component;
  }
}

template <class Slot>
void Vacate(std::vector<Slot>& slots, int& index, std::size_t& holes) {
  // An index of -1 means not listed, so vacating twice does nothing and the hole count stays
  // right.
  if (index < 0) return;
  ComponentIn(slots[static_cast<std::size_t>(index)]) = nullptr;
  index = -1;
  ++holes;
}

template <class Slot>
void CloseUp(std::vector<Slot>& slots, std::size_t& holes, int Component::*index) {
  // With 100 slots the limit is 100 / 4 + 16 = 41, so closing up starts at 42 holes. The fixed 16
  // keeps short lists from being packed over a few holes.
  if (holes <= slots.size() / 4 + 16) return;
  std::size_t w = 0;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (Component* c = ComponentIn(slots[i])) {
      // The component has to learn its new slot, or a later Vacate would clear someone else's. The
      // write position never passes the read position, so no unread slot is overwritten.
      c->*index = int(w);
      slots[w++] = slots[i];
    }
  slots.resize(w);
  holes = 0;
}
}  // namespace

Scene::Scene() { SceneStack().push_back(this); }

Scene::~Scene() {
  if (transformWatcher_) transformWatcher_->SceneGone();
  // Unwind like a destruction of every root, so components see OnDisable/OnDestroy.
  for (auto& r : roots_) DestroyNow(r.get());
  // DestroyNow above only ran the hooks; the memory goes here.
  roots_.clear();
  auto& st = SceneStack();
  // Removed by value, since scenes need not be destroyed in reverse order of creation.
  st.erase(std::remove(st.begin(), st.end(), this), st.end());
}

Scene* Scene::Current() { return SceneStack().empty() ? nullptr : SceneStack().back(); }

Node* Scene::CreateNode(std::string name, Node* parent) {
  if (parent && parent->scene_ != this) {
    log::Error("Scene::CreateNode: parent '" + parent->name() + "' is not in this scene; creating '" + name + "' as a root");
    parent = nullptr;
  }
  auto node = std::make_unique<Node>(std::move(name));
  Node* raw = node.get();
  raw->scene_ = this;
  raw->parent_ = parent;
  // Written directly, as a new node has no components that would need a hook.
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : roots_).push_back(std::move(node));
  ++structureVersion_;
  return raw;
}

// Sets the scene pointer through the subtree and nothing else; hooks are left to AwakeSubtree.
void Scene::Attach(Node* node) {
  node->scene_ = this;
  for (auto& c : node->children_) Attach(c.get());
}

Node* Scene::Instantiate(const Node& source, Node* parent, bool worldPositionStays) {
  if (parent && parent->scene_ != this) {
    log::Error("Scene::Instantiate: parent '" + parent->name() + "' is not in this scene");
    parent = nullptr;
  }
  std::unique_ptr<Node> clone = CloneTree(source);
  Node* raw = clone.get();
  // Keep hooks quiet while the tree is wired in; they run below in tree order.
  std::function<void(Node*, bool)> setActiveFlags = [&](Node* n, bool parentActive) {
    n->activeInHierarchy_ = parentActive && n->activeSelf_;
    for (auto& c : n->children_) setActiveFlags(c.get(), n->activeInHierarchy_);
  };
  raw->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(clone));
  Attach(raw);
  if (parent && worldPositionStays) {
    glm::vec3 wp = raw->localPosition_;
    glm::quat wr = raw->localRotation_;
    raw->localPosition_ = parent->InverseTransformPoint(wp);
    raw->localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * wr);
  }
  raw->MarkTransformDirty();
  // A layout above now holds whatever of one the clone brings.
  if (raw->layoutChanges_) raw->NoteLayoutChange();
  setActiveFlags(raw, parent ? parent->activeInHierarchy_ : true);
  ++structureVersion_;
  AwakeSubtree(raw);
  return raw;
}

void Scene::AwakeSubtree(Node* node) {
  if (!node->activeInHierarchy_) return;
  // Activate checks the node again, so a hook that turns it off stops the components after it.
  // Indexing allows hooks to add components or children.
  for (std::size_t i = 0; i < node->components_.size(); ++i) Activate(node->components_[i].get());
  for (std::size_t i = 0; i < node->children_.size(); ++i) AwakeSubtree(node->children_[i].get());
}

void Scene::Activate(Component* c) {
  if (c->destroyPending_ || !c->node_->activeInHierarchy_) return;
  if (!c->awoken_) {
    // Set before the call, so enabling or activating from inside Awake cannot run it a second
    // time. Awake runs for disabled components too; only OnEnable waits.
    c->awoken_ = true;
    c->Awake();
    // Awake may have deactivated the node, disabled or destroyed the component.
    if (c->destroyPending_ || !c->node_->activeInHierarchy_) return;
  }
  if (!c->enabled_ || c->enabledCalled_) return;
  c->enabledCalled_ = true;
  c->activeIndex_ = int(active_.size());
  active_.push_back(c);
  if (!c->noUpdate_) {
    c->updateIndex_ = int(updates_.size());
    // A component that has not started enters awake even if told to sleep, so that its Start still
    // runs.
    updates_.push_back({c, c->started_ && c->updateAsleep_});
  }
  if (!c->noLateUpdate_) {
    c->lateIndex_ = int(lateUpdates_.size());
    lateUpdates_.push_back(c);
  }
  // Called last, when the indices are in place, so OnEnable may turn the component off again.
  c->OnEnable();
}

void Scene::Deactivate(Component* c) {
  // A component that got no OnEnable gets no OnDisable.
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  Vacate(active_, c->activeIndex_, activeHoles_);
  Vacate(updates_, c->updateIndex_, updateHoles_);
  Vacate(lateUpdates_, c->lateIndex_, lateHoles_);
  c->OnDisable();
}

void Scene::RunUpdate() {
  updating_ = true;
  // A cached count: components activated during this pass wait for the next frame. Slots are read
  // by index each time, since an Update may activate components and so grow the list.
  const std::size_t count = updates_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (updates_[i].asleep) continue;
    Component* c = updates_[i].component;
    if (!c) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // If Start turned it off and on again, it now has a new slot at the end and this one is
      // empty, so its first Update waits for the next pass.
      if (updates_[i].component != c) continue;  // Start turned it off
      if (c->updateAsleep_) {
        updates_[i].asleep = true;
        continue;
      }
    }
    // Update may also move the component to another slot, hence the index test before the slot is
    // vacated.
    c->Update();
    // Its type has none: it leaves the list.
    if (c->noUpdate_ && c->updateIndex_ == int(i)) Vacate(updates_, c->updateIndex_, updateHoles_);
  }
  updating_ = false;
}

void Scene::RunLateUpdate() {
  const std::size_t count = lateUpdates_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = lateUpdates_[i];
    // LateUpdate never comes before Start, so a component still waiting for its first update pass
    // is passed over.
    if (!c || !c->started_) continue;
    c->LateUpdate();
    if (c->noLateUpdate_ && c->lateIndex_ == int(i)) Vacate(lateUpdates_, c->lateIndex_, lateHoles_);
  }
  // Closing up changes indices, so it waits until the loop is done with them.
  CompactUpdateLists();
}

void Scene::CompactUpdateLists() {
  CloseUp(active_, activeHoles_, &Component::activeIndex_);
  CloseUp(updates_, updateHoles_, &Component::updateIndex_);
  CloseUp(lateUpdates_, lateHoles_, &Component::lateIndex_);
}

void Scene::BroadcastApplicationPause(bool paused) {
  // Works on a copy, since a hook may change the active list. Weak handles let the loop skip
  // components that are gone by their turn.
  std::vector<Weak<Component>> targets;
  for (Component* c : active_)
    if (c) targets.emplace_back(c);
  for (auto& w : targets)
    if (Component* c = w.Get()) c->OnApplicationPause(paused);
}

void Scene::Destroy(Node* node) {
  if (!node || node->destroyPending_) return;
  if (node->scene_ != this) {
    log::Error("Scene::Destroy: node '" + node->name() + "' is not in this scene");
    return;
  }
  node->destroyPending_ = true;
  if (node->layoutChanges_) node->NoteLayoutChange();
  pendingNodes_.emplace_back(node);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  if (Node* n = component->node_; n && n->inLayout_) n->NoteLayoutChange();
  pendingComponents_.emplace_back(component);
}

void Scene::DestroyNow(Node* node) {
  // Hooks first for the whole subtree (children's last), then the memory in one go.
  std::function<void(Node*)> unhook = [&](Node* n) {
    // Marked before the hooks run, so Activate refuses these components and a Destroy call on the
    // node is ignored. OnDestroy goes only to components that had Awake. Freeing is left to the
    // caller.
    n->destroyPending_ = true;
    for (auto& c : n->components_) {
      Deactivate(c.get());
      if (c->awoken_) c->OnDestroy();
    }
    for (std::size_t i = 0; i < n->children_.size(); ++i) unhook(n->children_[i].get());
  };
  unhook(node);
}

void Scene::FlushDestroyed() {
  // Destruction may destroy more; loop until nothing is pending.
  while (!pendingComponents_.empty() || !pendingNodes_.empty()) {
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& w : comps) {
      Component* c = w.Get();
      if (!c) continue;
      Node* n = c->node_;
      Deactivate(c);
      if (c->awoken_) c->OnDestroy();
      auto it = std::find_if(n->components_.begin(), n->components_.end(), [c](auto& p) { return p.get() == c; });
      if (it != n->components_.end()) n->components_.erase(it);
      if (n->inLayout_) n->NoteLayoutChange();
    }
    auto nodes = std::move(pendingNodes_);
    pendingNodes_.clear();
    for (auto& w : nodes) {
      Node* n = w.Get();
      if (!n) continue;  // an ancestor went first
      DestroyNow(n);
      if (n->layoutChanges_) n->NoteLayoutChange();
      std::unique_ptr<Node> owned = n->DetachFromParent();
      ++structureVersion_;
      owned.reset();
    }
  }
}

// The first part names a root and Node::Find handles the rest, so "A/" gives A itself. Only the
// first root with that name is searched.
Node* Scene::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_)
    if (r->name() == head && !r->destroyPending_)
      return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
  return nullptr;
}

// Searches depth first, a node before its children and roots in order, so the first match in tree
// order wins.
Node* Scene::FindByName(std::string_view name) const {
  std::function<Node*(Node*)> walk = [&](Node* n) -> Node* {
    if (n->name() == name && !n->destroyPending_) return n;
    for (auto& c : n->children_)
      if (Node* f = walk(c.get())) return f;
    return nullptr;
  };
  for (auto& r : roots_)
    if (Node* f = walk(r.get())) return f;
  return nullptr;
}

}  // namespace engine
