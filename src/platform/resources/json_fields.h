/*
 * Declares a field visitor bound to one JSON object and one component. The component hands over
 * each designer field by name and reference, and the overload for that type takes it. Whatever has
 * to wait goes into a list the caller owns and later passes, with the root node, to the static
 * resolving step, so one list can serve many readers.
 */
#pragma once
// Reads a component's designer fields from its JSON object. Scalars are set at once; references to
// nodes and components wait until the whole template exists (ResolveDeferred).
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/scene.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
 public:
  struct Deferred {
    // Not owned, so the component has to stay alive until the list is resolved.
    Component* component;
    std::string field;
    // Held by value, so an entry stays usable after the JSON it came from is gone.
    nlohmann::json value;
    std::string where;
  };

  JsonFieldReader(const nlohmann::json& object, std::string file, std::string where, Component* component,
                  std::vector<Deferred>& deferred);

  // Keys of the object that no field read (likely typos): one warning each.
  void ReportUnknown(const std::set<std::string>& allowed);
  static void ResolveDeferred(std::vector<Deferred>& deferred, Node& root, const std::string& file);

  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, int& value) override;
  void Field(std::string_view name, float& value) override;
  void Field(std::string_view name, double& value) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, glm::vec2& value) override;
  void Field(std::string_view name, glm::vec3& value) override;
  void Field(std::string_view name, glm::vec4& value) override;
  void Field(std::string_view name, glm::quat& value) override;
  void Field(std::string_view name, std::vector<int>& value) override;
  void Field(std::string_view name, std::vector<float>& value) override;
  void Field(std::string_view name, std::vector<std::string>& value) override;
  void Field(std::string_view name, std::vector<glm::vec3>& value) override;
  void Field(std::string_view name, Node*& ref) override;
  void Field(std::string_view name, std::vector<Node*>& refs) override;
  void EnumField(std::string_view name, int& value, const std::vector<std::pair<int, std::string>>& names) override;
  void ComponentField(std::string_view name, Component*& ref, ComponentCast cast) override;
  void ComponentListField(std::string_view name, std::vector<Component*>& refs, ComponentCast cast) override;

 private:
  const nlohmann::json* Get(std::string_view name);
  void Bad(std::string_view name, const std::string& expected);
  void Defer(std::string_view name, const nlohmann::json& value);

  // A reference, like deferred_: both the object and the list must outlive the reader.
  const nlohmann::json& object_;
  std::string file_;
  std::string where_;
  Component* component_;
  std::vector<Deferred>& deferred_;
  // The transparent comparator allows lookup by string_view without building a std::string.
  std::set<std::string, std::less<>> seen_;
};

}  // namespace engine
