#pragma once
// Reads the fields an object declares (its Fields(FieldVisitor&)) from one JSON object of a
// configuration asset. A field that is absent keeps its default; a field of the wrong type is an error
// line naming the file, the place (row) and the field, and marks the read as failed so the caller can
// skip the row or the asset. Keys that no field reads are warned about (they are usually typos).
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/fields.h"

class ConfigFieldReader final : public engine::FieldVisitor {
 public:
  // `where` names the object in messages ("row 3"); `skipped` says what a failure costs ("the row").
  ConfigFieldReader(const nlohmann::json& object, std::string file, std::string where, std::string skipped);

  bool failed() const { return failed_; }
  // Warns about keys no field read, except those in `allowed` (such as "class").
  void ReportUnknown(const std::set<std::string, std::less<>>& allowed = {});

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
  void Field(std::string_view name, engine::Node*& ref) override;
  void Field(std::string_view name, std::vector<engine::Node*>& refs) override;
  void EnumField(std::string_view name, int& value, const std::vector<std::pair<int, std::string>>& names) override;
  void ComponentField(std::string_view name, engine::Component*& ref, engine::ComponentCast cast) override;
  void ComponentListField(std::string_view name, std::vector<engine::Component*>& refs, engine::ComponentCast cast) override;
  using engine::FieldVisitor::Field;

 private:
  const nlohmann::json* Get(std::string_view name);
  void Bad(std::string_view name, std::string_view expected, const nlohmann::json& got);

  const nlohmann::json& object_;
  std::string file_;
  std::string where_;
  std::string skipped_;
  std::set<std::string, std::less<>> seen_;
  bool failed_ = false;
};
