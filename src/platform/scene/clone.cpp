/*
 * Copies a node tree in two passes. The first walks the source depth first, makes detached nodes
 * and fresh components, and records which copy belongs to which original. The second sends a
 * reader and then a writer through the same virtual Fields call on each pair, so values travel by
 * position and pointers are swapped through the recorded maps. The first pass has to finish before
 * the second starts, since a field may refer to a node or component that comes later in the tree.
 */
#include "platform/scene/clone.h"

#include <variant>

#include "platform/log.h"
#include "platform/resources.h"

namespace engine {
namespace {

using FieldValue = std::variant<bool, int, float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                                std::vector<int>, std::vector<float>, std::vector<std::string>,
                                std::vector<glm::vec3>, Node*, std::vector<Node*>, Component*,
                                std::vector<Component*>>;

// Reads every field of a component, in declaration order.
class FieldReader final : public FieldVisitor {
 public:
  // One entry per visited field. Names are ignored, so the position in this list is the only link
  // between a value and the field it belongs to.
  std::vector<FieldValue> values;
  void Field(std::string_view, bool& v) override { values.emplace_back(v); }
  void Field(std::string_view, int& v) override { values.emplace_back(v); }
  void Field(std::string_view, float& v) override { values.emplace_back(v); }
  void Field(std::string_view, double& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::string& v) override { values.emplace_back(v); }
  void Field(std::string_view, glm::vec2& v) override { values.emplace_back(v); }
  void Field(std::string_view, glm::vec3& v) override { values.emplace_back(v); }
  void Field(std::string_view, glm::vec4& v) override { values.emplace_back(v); }
  void Field(std::string_view, glm::quat& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<int>& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<float>& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<std::string>& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<glm::vec3>& v) override { values.emplace_back(v); }
  void Field(std::string_view, Node*& v) override { values.emplace_back(v); }
  void Field(std::string_view, std::vector<Node*>& v) override { values.emplace_back(v); }
  // An enum is stored as its plain int, the same alternative an int field uses, and the writer
  // takes it back as an int.
  void EnumField(std::string_view, int& v, const std::vector<std::pair<int, std::string>>&) override {
    values.emplace_back(v);
  }
  // Held as a base pointer. The cast argument is ignored here and in the writer, which swaps
  // pointers without checking their concrete type.
  void ComponentField(std::string_view, Component*& v, ComponentCast) override { values.emplace_back(v); }
  void ComponentListField(std::string_view, std::vector<Component*>& v, ComponentCast) override {
    values.emplace_back(v);
  }
};

// Writes the values read from another instance back, in the same order, remapping references.
class FieldWriter final : public FieldVisitor {
 public:
  // Keeps references to the value list and both maps, so they have to outlive the writer. Values
  // are moved out as they are written, so one reader's list serves one target.
  FieldWriter(std::vector<FieldValue>& values, const std::unordered_map<const Node*, Node*>& nodes,
              const std::unordered_map<const Component*, Component*>& comps)
      : values_(values), nodes_(nodes), comps_(comps) {}

  void Field(std::string_view, bool& v) override { Take(v); }
  void Field(std::string_view, int& v) override { Take(v); }
  void Field(std::string_view, float& v) override { Take(v); }
  void Field(std::string_view, double& v) override { Take(v); }
  void Field(std::string_view, std::string& v) override { Take(v); }
  void Field(std::string_view, glm::vec2& v) override { Take(v); }
  void Field(std::string_view, glm::vec3& v) override { Take(v); }
  void Field(std::string_view, glm::vec4& v) override { Take(v); }
  void Field(std::string_view, glm::quat& v) override { Take(v); }
  void Field(std::string_view, std::vector<int>& v) override { Take(v); }
  void Field(std::string_view, std::vector<float>& v) override { Take(v); }
  void Field(std::string_view, std::vector<std::string>& v) override { Take(v); }
  void Field(std::string_view, std::vector<glm::vec3>& v) override { Take(v); }
  // Take first stores the source's pointer; Map then replaces it. If Take fails, the target's own
  // pointer is left as it was and is not mapped.
  void Field(std::string_view, Node*& v) override {
    if (Take(v)) v = Map(v);
  }
  void Field(std::string_view, std::vector<Node*>& v) override {
    if (Take(v))
      for (auto& n : v) n = Map(n);
  }
  void EnumField(std::string_view, int& v, const std::vector<std::pair<int, std::string>>&) override { Take(v); }
  void ComponentField(std::string_view, Component*& v, ComponentCast) override {
    if (Take(v)) v = Map(v);
  }
  void ComponentListField(std::string_view, std::vector<Component*>& v, ComponentCast) override {
    if (Take(v))
      for (auto& c : v) c = Map(c);
  }

 private:
  template <class T>
  bool Take(T& out) {
    // When the target visits more fields than were read, the extra ones keep their current values.
    if (index_ >= values_.size()) return false;
    // The index moves on even when the type does not match, so one mismatch costs one field and
    // the rest stay aligned. With values {int 3, float 0.5} and a target visiting two floats, the
    // first is left alone and the second gets 0.5.
    if (auto* p = std::get_if<T>(&values_[index_++])) {
      out = std::move(*p);
      return true;
    }
    return false;
  }
  // A pointer that is not in the map comes back unchanged. That keeps references to things outside
  // the copied tree, and null stays null because CopyStructure records no null key.
  Node* Map(Node* n) const {
    auto it = nodes_.find(n);
    return it == nodes_.end() ? n : it->second;
  }
  Component* Map(Component* c) const {
    auto it = comps_.find(c);
    return it == comps_.end() ? c : it->second;
  }
  std::vector<FieldValue>& values_;
  std::size_t index_ = 0;
  const std::unordered_map<const Node*, Node*>& nodes_;
  const std::unordered_map<const Component*, Component*>& comps_;
};

struct ClonePlan {
  std::unordered_map<const Node*, Node*> nodes;
  std::unordered_map<const Component*, Component*> comps;
  // Kept beside the map because it preserves tree order, which the map does not; CloneTree copies
  // the fields in this order.
  std::vector<std::pair<Component*, Component*>> pairs;  // source, copy
};

// Builds node data and empty components; fields wait until every copy exists.
std::unique_ptr<Node> CopyStructure(const Node& src, ClonePlan& plan) {
  auto copy = Node::CreateDetached(src.name());
  copy->SetTag(src.tag());
  copy->SetLayer(src.layer());
  copy->SetLocalPosition(src.localPosition());
  copy->SetLocalRotation(src.localRotation());
  copy->SetLocalScale(src.localScale());
  // The copy has no scene yet, so this changes flags only and no component hook runs.
  if (!src.activeSelf()) copy->SetActive(false);
  plan.nodes[&src] = copy.get();
  for (auto& c : src.components()) {
    // Components already queued for destruction are not copied, and the same goes for child nodes
    // below. The root passed in is not tested.
    if (c->IsDestroyPending()) continue;
    std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(c->TypeName());
    if (!made) {
      log::Error("Scene::Instantiate: component type '" + std::string(c->TypeName()) + "' on '" + src.name() +
                 "' is not registered (TIDY_REGISTER_COMPONENT); it is left out of the clone");
      continue;
    }
    // No scene can be reached from here, so this only stores the flag, which Scene::Activate reads
    // later.
    if (!c->enabled()) made->SetEnabled(false);
    Component* raw = copy->AddComponent(std::move(made));
    // The raw pointer stays valid while the tree grows, because the node owns the component
    // through a unique_ptr.
    plan.comps[c.get()] = raw;
    plan.pairs.emplace_back(c.get(), raw);
  }
  for (std::size_t i = 0; i < src.childCount(); ++i) {
    if (src.child(i)->IsDestroyPending()) continue;
    // The child arrives with its whole subtree built. AdoptChild accepts it because both sides are
    // still detached.
    copy->AdoptChild(CopyStructure(*src.child(i), plan));
  }
  return copy;
}

}  // namespace

// Both components should list their fields in the same order. If `from` holds a pointer to A and
// the map has A to B, `to` ends up pointing at B.
void CopyFields(Component& from, Component& to, const std::unordered_map<const Node*, Node*>& nodes,
                const std::unordered_map<const Component*, Component*>& components) {
  FieldReader reader;
  from.Fields(reader);
  FieldWriter writer(reader.values, nodes, components);
  to.Fields(writer);
}

std::unique_ptr<Node> CloneTree(const Node& source) {
  ClonePlan plan;
  std::unique_ptr<Node> root = CopyStructure(source, plan);
  // Runs before any hook of the copies, so by the time Scene::Instantiate wakes them, Awake sees
  // the copied values.
  for (auto& [src, dst] : plan.pairs) CopyFields(*src, *dst, plan.nodes, plan.comps);
  return root;
}

}  // namespace engine
