#pragma once
// Designer fields of a component, declared once and used three ways: reading a template or scene
// from JSON, copying a component when a template is cloned (with references into the template
// remapped to the clone), and checking assets.
//
//   void Fields(engine::FieldVisitor& v) override {
//     v.Field("speed", speed);
//     v.Field("bagNode", bagNode);          // engine::Node*: a slash path in JSON
//     v.Field("animator", animator);        // a Component-derived pointer: "path:TypeName" in JSON
//     v.Field("state", state);              // an enum with TIDY_ENUM_NAMES: its name in JSON
//   }
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/enum_names.h"

namespace engine {

class Node;
class Component;

// How a component-typed field checks what it is given (the visitor knows no concrete types).
using ComponentCast = Component* (*)(Component*);

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, glm::vec2& value) = 0;
  virtual void Field(std::string_view name, glm::vec3& value) = 0;
  virtual void Field(std::string_view name, glm::vec4& value) = 0;  // colours are rgba in 0..1
  virtual void Field(std::string_view name, glm::quat& value) = 0;  // JSON: Euler degrees [x, y, z]
  virtual void Field(std::string_view name, std::vector<int>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<glm::vec3>& value) = 0;
  virtual void Field(std::string_view name, Node*& ref) = 0;
  virtual void Field(std::string_view name, std::vector<Node*>& refs) = 0;
  // Enumerations travel as their names (or their number); `names` lists every known name.
  virtual void EnumField(std::string_view name, int& value, const std::vector<std::pair<int, std::string>>& names) = 0;
  virtual void ComponentField(std::string_view name, Component*& ref, ComponentCast cast) = 0;
  virtual void ComponentListField(std::string_view name, std::vector<Component*>& refs, ComponentCast cast) = 0;

  template <class T>
    requires std::is_base_of_v<Component, T>
  void Field(std::string_view name, T*& ref) {
    Component* c = ref;
    ComponentField(name, c, [](Component* x) -> Component* { return dynamic_cast<T*>(x) ? x : nullptr; });
    ref = dynamic_cast<T*>(c);
  }

  template <class T>
    requires std::is_base_of_v<Component, T>
  void Field(std::string_view name, std::vector<T*>& refs) {
    std::vector<Component*> list(refs.begin(), refs.end());
    ComponentListField(name, list, [](Component* x) -> Component* { return dynamic_cast<T*>(x) ? x : nullptr; });
    refs.clear();
    for (Component* c : list) refs.push_back(dynamic_cast<T*>(c));
  }

  template <class E>
    requires(std::is_enum_v<E> && HasEnumNames<E>)
  void Field(std::string_view name, E& value) {
    static const std::vector<std::pair<int, std::string>> names = [] {
      std::vector<std::pair<int, std::string>> out;
      for (const auto& [v, n] : EnumEntries<E>()) out.emplace_back(static_cast<int>(v), std::string(n));
      return out;
    }();
    int raw = static_cast<int>(value);
    EnumField(name, raw, names);
    value = static_cast<E>(raw);
  }
};

}  // namespace engine
