#pragma once
// Resources facility: assets by resource path, the component registry, and templates.
//
// Resource paths are relative to the asset root, without extension where the kind is implied:
//   "Prefabs/Rubbish"  ->  <root>/Prefabs/Rubbish.json   (a template: a node tree)
//   "Scenes/Town"      ->  <root>/Scenes/Town.json
// Paths that climb out of the root ("..", absolute) are refused with an error line.
//
// Template JSON (every key optional except where said):
//   { "name": "Rubbish", "tag": "Rubbish", "layer": 0 (or a layer's name, "UI"), "active": true,
//     "position": [0,0,0], "rotation": [0,90,0] (Euler degrees), "scale": [1,1,1] or 1.5,
//     "template": "Prefabs/Base"          (start from another template, then apply what follows)
//     "components": [ { "type": "BoxCollider", "size": [1,1,1], ... designer fields ... } ],
//     "children": [ ...nodes... ] }
// Reference fields name nodes by slash path from the template's root ("Model/Bag"; "" = the root)
// and components as "path:TypeName" ("Model:Animator"; ":Animator" on the root).
//
// Errors (unknown component type, missing file, a field of the wrong type, a reference that does not
// resolve) are one error line naming the file and the field; the rest of the template still loads.
// A template that cannot be read at all yields nullptr.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static ComponentRegistry& Instance();

  void Register(std::string_view typeName, Factory factory);
  template <class T>
  void Register() {
    Register(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  bool Has(std::string_view typeName) const;
  std::unique_ptr<Component> Create(std::string_view typeName) const;
  std::vector<std::string> Names() const;

 private:
  std::vector<std::pair<std::string, Factory>> factories_;
};

// Registers a component type at static-initialisation time. Put it in the type's .cpp file:
//   TIDY_REGISTER_COMPONENT(BoxCollider)
// (The linker keeps it because every such .cpp also defines the type's methods.)
#define TIDY_REGISTER_COMPONENT(T) \
  static const bool tidy_registered_##T = (::engine::ComponentRegistry::Instance().Register<T>(), true);

struct DeferredReference;  // resources/template_refs.h

// Reads an object's designer fields (its Fields(FieldVisitor&)) from one JSON object: template
// components and configuration rows alike. An absent field keeps its default. A field of the wrong
// type is one error line and turns failed() true:
//   "<source>: <file>: <where>, field "<name>": expected <what>, got <json>; <consequence>"
// References to nodes and components only mean something inside a template: with DeferReferences
// they are collected for the template builder to resolve once the whole tree exists; otherwise
// naming one is an error.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& object, std::string source, std::string file, std::string where,
                  std::string consequence);
  void DeferReferences(Component* owner, std::vector<DeferredReference>* out) {
    owner_ = owner;
    deferred_ = out;
  }
  bool failed() const { return failed_; }
  // Warns about keys that no field read (usually typos), except those in `allowed`.
  void ReportUnknown(const std::vector<std::string>& allowed = {});

  using FieldVisitor::Field;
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
  void Bad(std::string_view name, std::string_view expected, const nlohmann::json& got);
  void Reference(std::string_view name, bool list);

  const nlohmann::json& object_;
  std::string source_, file_, where_, consequence_;
  std::vector<std::string> seen_;
  bool failed_ = false;
  Component* owner_ = nullptr;
  std::vector<DeferredReference>* deferred_ = nullptr;
};

class Resources {
 public:
  // Where assets load from. Default: "assets" beside the executable, then <prefix>/share/tidytown/assets,
  // then the source tree's assets folder.
  static void SetRoot(std::string root);
  static const std::string& Root();
  static std::string FindDefaultRoot(const std::string& executablePath);

  // Full file path for a resource path plus extension; nullopt (with an error line) if it climbs out.
  static std::optional<std::string> FilePath(std::string_view resourcePath, std::string_view extension = "");
  // Refuses (with one line naming the file) a file over kMaxTextAssetBytes.
  static std::optional<std::string> ReadText(std::string_view resourcePath, std::string_view extension = "");
  static constexpr std::uintmax_t kMaxTextAssetBytes = 1 << 20;
  // Parses JSON text without ever throwing (the parser throws on numbers out of range even when told
  // not to); on failure nullopt and, when asked, the parser's reason.
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* reason = nullptr);
  // Parses a JSON asset; nullopt with an error line naming the file on failure.
  static std::optional<nlohmann::json> LoadJson(std::string_view resourcePath);
  // Every file (resource paths, no extension) directly inside a folder with this extension, sorted.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension = ".json");

  // A template by resource path, loaded once and cached; nullptr when it cannot be read.
  static const Node* LoadTemplate(std::string_view resourcePath);
  // Builds a detached tree from JSON; `fileName` is what error lines name.
  static std::unique_ptr<Node> BuildTemplate(const nlohmann::json& json, const std::string& fileName);
  // Instantiates a scene asset ("Scenes/Town") under a new root of `scene`; nullptr on failure.
  static Node* LoadScene(std::string_view resourcePath, Scene& scene);
  static void ClearCache();
};

}  // namespace engine
