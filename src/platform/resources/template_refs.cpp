/*
 * Fills in the node and component references that were queued while a template was read. The queue
 * is grouped by component, and each component is then asked to visit its fields once more with a
 * resolver that writes only the queued ones. Paths are looked up from the template root, so the
 * tree must be complete and its components alive when this runs.
 */
#include "platform/resources/template_refs.h"

#include <map>

#include "platform/log.h"

namespace engine {

// --- reference resolution ----------------------------------------------------------------------

namespace {

// Sets only the reference fields named in `wanted`, from paths relative to the template root.
class RefResolver final : public FieldVisitor {
 public:
  // Keeps references to all three arguments, so they must outlive the resolver; it is used for a
  // single component.
  RefResolver(const std::map<std::string, const DeferredReference*>& wanted, Node& root, const std::string& file)
      : wanted_(wanted), root_(root), file_(file) {}

  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, glm::vec2&) override {}
  void Field(std::string_view, glm::vec3&) override {}
  void Field(std::string_view, glm::vec4&) override {}
  void Field(std::string_view, glm::quat&) override {}
  void Field(std::string_view, std::vector<int>&) override {}
  void Field(std::string_view, std::vector<float>&) override {}
  void Field(std::string_view, std::vector<std::string>&) override {}
  void Field(std::string_view, std::vector<glm::vec3>&) override {}
  void EnumField(std::string_view, int&, const std::vector<std::pair<int, std::string>>&) override {}

  void Field(std::string_view name, Node*& ref) override {
    // An explicit null clears the field, which lets a template drop a reference inherited from its
    // base.
    if (auto* d = Want(name)) ref = d->value.is_null() ? nullptr : FindNode(*d, d->value.get<std::string>());
  }
  void Field(std::string_view name, std::vector<Node*>& refs) override {
    if (auto* d = Want(name)) {
      // The list is replaced, not extended. An entry that is no string or does not resolve stays
      // as nullptr, so positions match the JSON.
      refs.clear();
      for (auto& e : d->value) refs.push_back(e.is_string() ? FindNode(*d, e.get<std::string>()) : nullptr);
    }
  }
  void ComponentField(std::string_view name, Component*& ref, ComponentCast cast) override {
    if (auto* d = Want(name)) ref = d->value.is_null() ? nullptr : FindComponent(*d, d->value.get<std::string>(), cast);
  }
  void ComponentListField(std::string_view name, std::vector<Component*>& refs, ComponentCast cast) override {
    if (auto* d = Want(name)) {
      refs.clear();
      for (auto& e : d->value) refs.push_back(e.is_string() ? FindComponent(*d, e.get<std::string>(), cast) : nullptr);
    }
  }

 private:
  const DeferredReference* Want(std::string_view name) const {
    auto it = wanted_.find(std::string(name));
    return it == wanted_.end() ? nullptr : it->second;
  }
  Node* FindNode(const DeferredReference& d, const std::string& path) {
    Node* n = path.empty() ? &root_ : root_.Find(path);
    if (!n) log::Error("Resources: " + file_ + ": " + d.where + ", field \"" + d.field + "\": no node at path '" + path + "'");
    return n;
  }
  Component* FindComponent(const DeferredReference& d, const std::string& ref, ComponentCast cast) {
    // Split at the last colon: House/Pad:BoxCollider gives the path House/Pad and the type
    // BoxCollider, while :BoxCollider looks on the root itself. Without a colon any type will do,
    // and the first component that passes the field's cast is taken.
    auto colon = ref.rfind(':');
    std::string path = colon == std::string::npos ? ref : ref.substr(0, colon);
    std::string type = colon == std::string::npos ? "" : ref.substr(colon + 1);
    Node* n = path.empty() ? &root_ : root_.Find(path);
    if (!n) {
      log::Error("Resources: " + file_ + ": " + d.where + ", field \"" + d.field + "\": no node at path '" + path + "'");
      return nullptr;
    }
    for (auto& c : n->components())
      if ((type.empty() || c->TypeName() == type) && cast(c.get())) return c.get();
    log::Error("Resources: " + file_ + ": " + d.where + ", field \"" + d.field + "\": node '" + path +
               "' has no component " + (type.empty() ? "of the field's type" : "'" + type + "' of the field's type"));
    return nullptr;
  }
  const std::map<std::string, const DeferredReference*>& wanted_;
  Node& root_;
  const std::string& file_;
};

}  // namespace

void ResolveDeferredReferences(std::vector<DeferredReference>& deferred, Node& root, const std::string& file) {
  std::map<Component*, std::map<std::string, const DeferredReference*>> byComponent;
  // When a field was queued twice for one component, the later entry wins. The map points into the
  // vector, so the vector must not change until the loop below is done.
  for (auto& d : deferred) byComponent[d.component][d.field] = &d;
  for (auto& [component, wanted] : byComponent) {
    RefResolver resolver(wanted, root, file);
    // This is a further visit after the one that read the JSON, so Fields must report the same
    // names each time for a queued reference to be found.
    component->Fields(resolver);
  }
}

}  // namespace engine
