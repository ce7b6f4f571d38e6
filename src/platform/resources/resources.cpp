/*
 * Turns resource paths into text, JSON and node trees, and holds the factories that make
 * components by type name. LoadTemplate reads a file through LoadJson, ReadText and FilePath, then
 * BuildTemplate grows the tree: BuildNode and ApplyNode call each other for children, and
 * BuildNode calls LoadTemplate again for a base template. References found on the way are
 * collected and resolved once the tree is whole. The registry, the root, the template cache and
 * the loading stack are process-wide statics used without a lock, so calls must not overlap
 * between threads.
 */
#include "platform/resources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"
#include "platform/resources/template_refs.h"
#include "platform/scene/clone.h"

#ifndef TIDY_SOURCE_ASSETS
// A build can define this as the source tree's assets folder, which FindDefaultRoot tries last.
#define TIDY_SOURCE_ASSETS ""
#endif

namespace fs = std::filesystem;
using nlohmann::json;

namespace engine {

// --- registry ----------------------------------------------------------------------------------

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on first use, so registrations that run during static initialisation in other .cpp files
  // find it ready whatever their order.
  static ComponentRegistry registry;
  return registry;
}

// Registering a name again replaces its factory, so a type name appears once in the list.
void ComponentRegistry::Register(std::string_view typeName, Factory factory) {
  for (auto& [name, f] : factories_)
    if (name == typeName) {
      f = std::move(factory);
      return;
    }
  factories_.emplace_back(std::string(typeName), std::move(factory));
}

bool ComponentRegistry::Has(std::string_view typeName) const {
  return std::any_of(factories_.begin(), factories_.end(), [&](auto& p) { return p.first == typeName; });
}

// An unknown name gives nullptr without a log line; ApplyNode reports it, as it knows the file and
// the entry.
std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  for (auto& [name, f] : factories_)
    if (name == typeName) return f();
  return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> out;
  for (auto& p : factories_) out.push_back(p.first);
  // Registration order depends on how static initialisation falls out, so the names are sorted to
  // give a stable list.
  std::sort(out.begin(), out.end());
  return out;
}

// --- files -------------------------------------------------------------------------------------

namespace {
// Empty means no root has been chosen yet; Root() then looks for the default.
std::string& RootRef() {
  static std::string root;
  return root;
}
// The transparent comparison lets a string_view be looked up without building a string. The trees
// are held by pointer, so a template keeps its address while the cache grows.
std::map<std::string, std::unique_ptr<Node>, std::less<>>& TemplateCache() {
  static std::map<std::string, std::unique_ptr<Node>, std::less<>> cache;
  return cache;
}
}  // namespace

void Resources::SetRoot(std::string root) {
  RootRef() = std::move(root);
  // Cached trees came from the old root. Pointers handed out by LoadTemplate end here too.
  ClearCache();
}

const std::string& Resources::Root() {
  if (RootRef().empty()) RootRef() = FindDefaultRoot("");
  return RootRef();
}

// For /opt/t/bin/game the candidates are /opt/t/bin/assets and then /opt/t/share/tidytown/assets.
// An empty argument asks the system for the running executable; where that link cannot be read,
// only the source folder can remain.
std::string Resources::FindDefaultRoot(const std::string& executablePath) {
  std::vector<fs::path> candidates;
  std::error_code ec;
  fs::path exe = executablePath.empty() ? fs::read_symlink("/proc/self/exe", ec) : fs::path(executablePath);
  if (!exe.empty()) {
    fs::path dir = exe.parent_path();
    candidates.push_back(dir / "assets");
    candidates.push_back(dir.parent_path() / "share" / "tidytown" / "assets");
  }
  if (*TIDY_SOURCE_ASSETS) candidates.emplace_back(TIDY_SOURCE_ASSETS);
  for (auto& c : candidates)
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
  // No folder exists, so the first candidate is returned anyway and later errors name a concrete
  // place.
  return candidates.empty() ? "assets" : candidates.front().string();
}

// Checks the path as written first and then where its links lead. The file need not exist: the
// result is the joined path, and opening it is left to the caller.
std::optional<std::string> Resources::FilePath(std::string_view resourcePath, std::string_view extension) {
  fs::path rel(std::string(resourcePath) + std::string(extension));
  // Resource paths come from data files: refuse anything that could reach outside the asset folder.
  if (rel.is_absolute() || resourcePath.empty()) {
    log::Error("Resources: refused resource path '" + std::string(resourcePath) + "' (must be relative to the asset folder)");
    return std::nullopt;
  }
  for (const auto& part : rel)
    if (part == "..") {
      log::Error("Resources: refused resource path '" + std::string(resourcePath) + "' (climbs out of the asset folder)");
      return std::nullopt;
    }
  // A link inside the folder may still point out of it: judge where the path really leads.
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::path(Root()), ec);
  const fs::path full = fs::path(Root()) / rel;
  const fs::path real = fs::weakly_canonical(full, ec);
  if (!ec && !root.empty()) {
    // Compares whole path parts, so with a root of /a/assets the path /a/assets2/x counts as
    // outside, which a plain text prefix would not notice. Stopping before the end of the root
    // means the path left it.
    auto [rootEnd, realIt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (rootEnd != root.end()) {
      log::Error("Resources: refused resource path '" + std::string(resourcePath) +
                 "' (a link leads out of the asset folder)");
      return std::nullopt;
    }
  }
  return full.string();
}

std::optional<std::string> Resources::ReadText(std::string_view resourcePath, std::string_view extension) {
  auto path = FilePath(resourcePath, extension);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    log::Error("Resources: missing file " + *path);
    return std::nullopt;
  }
  // The largest shipped asset is some 50 KB; a file of rubbish many megabytes long would take seconds
  // and gigabytes to parse before any check could refuse its content.
  std::error_code ec;
  // Measured before reading, so an oversized file never enters memory. A file of exactly 1048576
  // bytes still passes.
  if (const std::uintmax_t bytes = fs::file_size(*path, ec); !ec && bytes > kMaxTextAssetBytes) {
    // Named once: a table missing is asked for again by whoever needs it.
    static std::set<std::string> named;
    // Only the first refusal of a path is logged; later ones return nullopt silently.
    if (!named.insert(*path).second) return std::nullopt;
    char size[32];
    std::snprintf(size, sizeof size, "%.1f MB", double(bytes) / (1 << 20));
    log::Error("Resources: " + *path + " is " + size + ", more than the " + std::to_string(kMaxTextAssetBytes >> 20) +
               " MB a text asset may hold; refused");
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Accepts the path with or without the extension: "Scenes/Town" and "Scenes/Town.json" read the
// same file.
std::optional<json> Resources::LoadJson(std::string_view resourcePath) {
  std::string withExt(resourcePath);
  bool hasExt = withExt.size() > 5 && withExt.compare(withExt.size() - 5, 5, ".json") == 0;
  auto text = ReadText(resourcePath, hasExt ? "" : ".json");
  if (!text) return std::nullopt;
  std::string reason;
  auto j = ParseJson(*text, &reason);
  if (!j) log::Error("Resources: " + withExt + (hasExt ? "" : ".json") + " is not valid JSON (" + reason + ")");
  return j;
}

// Catches the base class of the library's exceptions, so syntax errors and out-of-range numbers
// both end as nullopt.
std::optional<json> Resources::ParseJson(std::string_view text, std::string* reason) {
  try {
    return json::parse(text);
  } catch (const json::exception& e) {
    if (reason) *reason = e.what();
    return std::nullopt;
  }
}

// A refused or missing folder gives an empty list. The extension is compared with its dot, and the
// results can go straight back to LoadJson or LoadTemplate: "Prefabs" yields "Prefabs/Rubbish" for
// Rubbish.json.
std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> out;
  auto dir = FilePath(folder);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return out;
  for (auto& entry : fs::directory_iterator(*dir, ec)) {
    if (!entry.is_regular_file()) continue;
    auto p = entry.path();
    if (!extension.empty() && p.extension() != extension) continue;
    out.push_back(std::string(folder) + "/" + p.stem().string());
  }
  // Directory iteration has no defined order.
  std::sort(out.begin(), out.end());
  return out;
}

// Frees every cached tree, so no pointer from LoadTemplate may be used afterwards.
void Resources::ClearCache() { TemplateCache().clear(); }

// --- templates ---------------------------------------------------------------------------------

namespace {

// A single number fills all three parts: 1.5 gives (1.5, 1.5, 1.5). `ok` is only ever cleared,
// never set, so the caller must reset it before each read; on a bad value `def` comes back.
glm::vec3 ReadVec3(const json& j, glm::vec3 def, bool& ok) {
  if (j.is_number()) {
    float f = j.get<float>();
    return {f, f, f};
  }
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  ok = false;
  return def;
}

void ApplyNode(const json& j, Node& node, const std::string& file, const std::string& where, int depth,
               std::vector<DeferredReference>& deferred);

// A true/false key of a template entry itself ("override", "enabled"): anything but a boolean is named
// with its fallback, never thrown.
bool ReadFlag(const json& j, const char* key, bool fallback, const std::string& file, const std::string& where) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  // The found value is cut to 80 characters, so a large object put there by mistake does not flood
  // the log.
  log::Error("Resources: " + file + ": " + where + "." + key + ": expected true or false, found " +
             it->dump().substr(0, 80) + "; using " + (fallback ? "true" : "false"));
  return fallback;
}

// Declared ahead because ApplyNode builds new children with BuildNode, which calls ApplyNode in
// turn.
std::unique_ptr<Node> BuildNode(const json& j, const std::string& file, const std::string& where, int depth,
                                std::vector<DeferredReference>& deferred);

// Lays the keys present in the JSON over a node that may be new or cloned from a base template;
// absent keys leave the node as it is. A bad value is logged and skipped, and the remaining keys
// still apply.
void ApplyNode(const json& j, Node& node, const std::string& file, const std::string& where, int depth,
               std::vector<DeferredReference>& deferred) {
  auto bad = [&](const std::string& field, const std::string& what) {
    log::Error("Resources: " + file + ": " + where + "." + field + ": " + what);
  };
  if (!j.is_object()) {
    bad("", "a node must be a JSON object");
    return;
  }
  if (auto it = j.find("name"); it != j.end()) {
    if (it->is_string())
      node.SetName(it->get<std::string>());
    else
      bad("name", "expected a string");
  }
  if (auto it = j.find("tag"); it != j.end()) {
    if (it->is_string())
      node.SetTag(it->get<std::string>());
    else
      bad("tag", "expected a string");
  }
  // The range is tested as a long long before narrowing to int; otherwise 4294967296 could wrap
  // round to layer 0.
  if (auto it = j.find("layer"); it != j.end()) {
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < LayerMask::kLayerCount)
      node.SetLayer(it->get<int>());
    else if (it->is_string() && LayerMask::NameToLayer(it->get<std::string>()) >= 0)
      node.SetLayer(LayerMask::NameToLayer(it->get<std::string>()));
    else
      bad("layer", "expected a layer number 0..31 or a layer's name");
  }
  if (auto it = j.find("active"); it != j.end()) {
    if (it->is_boolean())
      node.SetActive(it->get<bool>());
    else
      bad("active", "expected true or false");
  }
  bool ok = true;
  if (auto it = j.find("position"); it != j.end()) {
    node.SetLocalPosition(ReadVec3(*it, node.localPosition(), ok));
    if (!ok) bad("position", "expected [x, y, z]");
  }
  // Reset for each key, or one bad position would make a good rotation look bad as well.
  ok = true;
  if (auto it = j.find("rotation"); it != j.end()) {
    glm::vec3 e = ReadVec3(*it, node.localEulerAngles(), ok);
    if (ok)
      node.SetLocalEulerAngles(e);
    else
      bad("rotation", "expected Euler degrees [x, y, z]");
  }
  ok = true;
  if (auto it = j.find("scale"); it != j.end()) {
    node.SetLocalScale(ReadVec3(*it, node.localScale(), ok));
    if (!ok) bad("scale", "expected a number or [x, y, z]");
  }
  if (auto it = j.find("components"); it != j.end()) {
    if (!it->is_array()) {
      bad("components", "expected an array");
    } else {
      int index = 0;
      for (auto& cj : *it) {
        // The index advances before any check, so the number in an error line is the entry's place
        // in the array even after skipped entries.
        std::string cwhere = where + ".components[" + std::to_string(index++) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          log::Error("Resources: " + file + ": " + cwhere + ".type: a component needs a \"type\" string");
          continue;
        }
        std::string type = cj["type"].get<std::string>();
        // A component of a type the node already has is configured in place (templates that
        // extend templates override fields this way).
        Component* target = nullptr;
        // Configuring in place happens only with "override": true. If several components share the
        // type, the last one is taken; if none has it, a new one is made below.
        if (ReadFlag(cj, "override", false, file, cwhere))
          for (auto& c : node.components())
            if (c->TypeName() == type) target = c.get();
        if (!target) {
          auto made = ComponentRegistry::Instance().Create(type);
          if (!made) {
            log::Error("Resources: " + file + ": " + cwhere + ".type: unknown component type '" + type + "'");
            continue;
          }
          // Switched off before AddComponent, so the node receives it already disabled.
          if (!ReadFlag(cj, "enabled", true, file, cwhere)) made->SetEnabled(false);
          target = node.AddComponent(std::move(made));
        }
        // The order matters: DeferReferences must come before Fields, or naming a node would count
        // as an error, and ReportUnknown must come after it, since it warns about keys that no
        // field has read. The three names passed to it are keys handled here rather than by the
        // component.
        JsonFieldReader reader(cj, "Resources", file, cwhere + "(" + type + ")", "the field keeps its default");
        reader.DeferReferences(target, &deferred);
        target->Fields(reader);
        reader.ReportUnknown({"type", "enabled", "override"});
      }
    }
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) {
      bad("children", "expected an array");
    } else {
      int index = 0;
      // Only children that came from a base template can be refined; siblings written here are
      // all new, even when two share a name.
      const std::size_t inherited = node.childCount();
      for (auto& ch : *it) {
        std::string cwhere = where + ".children[" + std::to_string(index++) + "]";
        // A child with the name of an inherited child refines it.
        Node* existing = nullptr;
        // An entry with its own "template" is always a new child. If the base has a child "Bag",
        // an entry named "Bag" changes that one; without it, two such entries make two nodes.
        if (ch.is_object() && ch.contains("name") && ch["name"].is_string() && !ch.contains("template"))
          for (std::size_t i = 0; i < inherited && !existing; ++i)
            if (node.child(i)->name() == ch["name"].get<std::string>()) existing = node.child(i);
        if (existing) {
          ApplyNode(ch, *existing, file, cwhere, depth + 1, deferred);
          continue;
        }
        // BuildNode returns nullptr when the nesting is too deep; that child is left out and its
        // siblings still load.
        if (auto child = BuildNode(ch, file, cwhere, depth + 1, deferred)) node.AdoptChild(std::move(child));
      }
    }
  }
}

// Starts from a clone of the base template, or from a plain node, and lays the JSON over it. A
// base that cannot be loaded is logged, and the entry's own keys still apply to a plain node.
std::unique_ptr<Node> BuildNode(const json& j, const std::string& file, const std::string& where, int depth,
                                std::vector<DeferredReference>& deferred) {
  // The root is depth 0, so depth 64 is the last one built. The count starts afresh in each
  // BuildTemplate call; templates that include each other are stopped by the loading stack
  // instead.
  if (depth > 64) {
    log::Error("Resources: " + file + ": " + where + ": nodes nest deeper than 64 levels (a template that includes itself?)");
    return nullptr;
  }
  std::unique_ptr<Node> node;
  if (j.is_object() && j.contains("template")) {
    if (!j["template"].is_string()) {
      log::Error("Resources: " + file + ": " + where + ".template: expected a resource path string");
    } else {
      std::string path = j["template"].get<std::string>();
      if (const Node* base = Resources::LoadTemplate(path)) {
        // The cached template is shared by all its users, so changes go into a copy.
        node = CloneTree(*base);
      } else {
        log::Error("Resources: " + file + ": " + where + ".template: cannot load '" + path + "'");
      }
    }
  }
  if (!node) node = Node::CreateDetached("Node");
  // References resolve against the node that owns them, relative to the template root; inner
  // templates have resolved theirs already (and clone remapped them).
  ApplyNode(j, *node, file, where, depth, deferred);
  return node;
}

// Templates that include each other: a path being loaded is not loaded again.
std::vector<std::string>& LoadingStack() {
  static std::vector<std::string> stack;
  return stack;
}

}  // namespace

// References wait until the tree is complete because a field may name a node that appears later in
// the file. The collected entries point at components inside the tree, so they are resolved while
// `root` still holds it.
std::unique_ptr<Node> Resources::BuildTemplate(const json& j, const std::string& fileName) {
  std::vector<DeferredReference> deferred;
  std::unique_ptr<Node> root = BuildNode(j, fileName, "root", 0, deferred);
  if (root) ResolveDeferredReferences(deferred, *root, fileName);
  return root;
}

// Returns a pointer owned by the cache, valid until ClearCache or SetRoot. Failures are not
// cached, so a later call tries the file again.
const Node* Resources::LoadTemplate(std::string_view resourcePath) {
  auto& cache = TemplateCache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
  std::string key(resourcePath);
  auto& stack = LoadingStack();
  // If A is based on B and B on A, the stack holds A and B when A is asked for again; it is not
  // cached yet, so this check ends the loop.
  if (std::find(stack.begin(), stack.end(), key) != stack.end()) {
    log::Error("Resources: template '" + key + "' includes itself");
    return nullptr;
  }
  auto j = LoadJson(resourcePath);
  if (!j) return nullptr;
  // The path is on the stack only while its tree is being built; nested loads push and pop their
  // own, so the last entry is this one again at the pop.
  stack.push_back(key);
  std::unique_ptr<Node> root = BuildTemplate(*j, key + ".json");
  stack.pop_back();
  if (!root) return nullptr;
  // Taken before the move; the node itself stays where it is when the cache takes ownership.
  const Node* raw = root.get();
  cache.emplace(key, std::move(root));
  return raw;
}

// A scene file has the same form as a template and is cached like one; the scene is given the
// const tree to instantiate from.
Node* Resources::LoadScene(std::string_view resourcePath, Scene& scene) {
  const Node* templ = LoadTemplate(resourcePath);
  if (!templ) return nullptr;
  return scene.Instantiate(*templ);
}

}  // namespace engine
