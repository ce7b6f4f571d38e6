/*
 * Fills component fields from JSON in two passes. In the first, JsonFieldReader checks and writes
 * plain values at once, while Defer queues node and component references with their component,
 * field name and place. Once the tree is built, ResolveDeferred visits each queued component again
 * with a RefResolver, which passes over plain fields and looks the queued paths up from the root.
 * A value of the wrong type is logged and leaves its field unchanged, while a path that finds
 * nothing is logged and gives nullptr. ReportUnknown depends on the names noted by Get, so it must
 * follow the first pass.
 */
#include "platform/resources/json_fields.h"

#include <map>

#include "platform/log.h"
#include "platform/scene/euler.h"

using nlohmann::json;

namespace engine {

JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string where, Component* component,
                                 std::vector<Deferred>& deferred)
    : object_(object), file_(std::move(file)), where_(std::move(where)), component_(component), deferred_(deferred) {}

const json* JsonFieldReader::Get(std::string_view name) {
  // Without this note ReportUnknown would warn about keys that a field did read.
  seen_.emplace(name);
  auto it = object_.find(std::string(name));
  // JSON null is a present value here: plain fields reject it, while a single reference accepts it
  // as "no target".
  return it == object_.end() ? nullptr : &*it;
}

// The promise in the message holds because callers write the field only after their checks have
// passed; a new overload must do the same.
void JsonFieldReader::Bad(std::string_view name, const std::string& expected) {
  log::Error("Resources: " + file_ + ": " + where_ + "." + std::string(name) + ": expected " + expected +
             "; the field keeps its default");
}

// A key is reported when no field asked for it and the caller did not list it in allowed.
void JsonFieldReader::ReportUnknown(const std::set<std::string>& allowed) {
  for (auto& [key, value] : object_.items())
    if (!seen_.count(key) && !allowed.count(key))
      log::Warning("Resources: " + file_ + ": " + where_ + "." + key + ": no such field");
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
  if (auto* j = Get(name)) {
    if (j->is_boolean())
      value = j->get<bool>();
    else
      Bad(name, "true or false");
  }
}

void JsonFieldReader::Field(std::string_view name, int& value) {
  if (auto* j = Get(name)) {
    // Tests how the number is stored, not its value: 2 passes, 2.0 is floating point and is
    // refused.
    if (j->is_number_integer())
      value = j->get<int>();
    else
      Bad(name, "an integer");
  }
}

void JsonFieldReader::Field(std::string_view name, float& value) {
  if (auto* j = Get(name)) {
    // Integers pass as well, so 1 and 1.0 both fill a float.
    if (j->is_number())
      value = j->get<float>();
    else
      Bad(name, "a number");
  }
}

void JsonFieldReader::Field(std::string_view name, double& value) {
  if (auto* j = Get(name)) {
    if (j->is_number())
      value = j->get<double>();
    else
      Bad(name, "a number");
  }
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
  if (auto* j = Get(name)) {
    if (j->is_string())
      value = j->get<std::string>();
    else
      Bad(name, "a string");
  }
}

namespace {
// Needs exactly N numbers and may have written some of out before returning false, so out must be
// scratch space until the result is known.
template <int N>
bool ReadFloats(const json& j, float* out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void JsonFieldReader::Field(std::string_view name, glm::vec2& value) {
  if (auto* j = Get(name)) {
    float f[2];
    if (ReadFloats<2>(*j, f))
      value = {f[0], f[1]};
    else
      Bad(name, "[x, y]");
  }
}

void JsonFieldReader::Field(std::string_view name, glm::vec3& value) {
  if (auto* j = Get(name)) {
    float f[3];
    if (ReadFloats<3>(*j, f))
      value = {f[0], f[1], f[2]};
    else
      Bad(name, "[x, y, z]");
  }
}

void JsonFieldReader::Field(std::string_view name, glm::vec4& value) {
  if (auto* j = Get(name)) {
    float f[4];
    // Four numbers are tried before three; as the size must match exactly, only one of the two can
    // succeed. Three numbers get alpha 1.
    if (ReadFloats<4>(*j, f)) {
      value = {f[0], f[1], f[2], f[3]};
    } else if (ReadFloats<3>(*j, f)) {
      value = {f[0], f[1], f[2], 1.0f};
    } else if (j->is_string() && (j->get<std::string>().size() == 7 || j->get<std::string>().size() == 9) &&
               j->get<std::string>()[0] == '#') {
      // Colours may be written the way designers write them: "#rrggbb" or "#rrggbbaa".
      std::string s = j->get<std::string>();
      // Reads two hex digits from index at and scales them to 0..1: "#336699" gives 51/255 = 0.2,
      // 102/255 = 0.4 and 153/255 = 0.6. Alpha comes from index 7 only in the 9-character form.
      auto hex = [&](int at) { return float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
      // stoi throws when a pair does not start with a number, as in "#zz0000". All channels are
      // converted before the assignment, so value is still unchanged when the error is logged.
      try {
        value = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
      } catch (...) {
        Bad(name, "a colour \"#rrggbb\"");
      }
    } else {
      Bad(name, "[r, g, b, a] or \"#rrggbb\"");
    }
  }
}

void JsonFieldReader::Field(std::string_view name, glm::quat& value) {
  if (auto* j = Get(name)) {
    float f[3];
    // Designers write degrees per axis; the field itself holds the converted quaternion.
    if (ReadFloats<3>(*j, f))
      value = EulerDegreesToQuat({f[0], f[1], f[2]});
    else
      Bad(name, "Euler degrees [x, y, z]");
  }
}

void JsonFieldReader::Field(std::string_view name, std::vector<int>& value) {
  if (auto* j = Get(name)) {
    // Collected apart and moved over only when each element passed, so [1, 2, "x"] leaves the old
    // list, not a half-read one. The other list overloads work the same way.
    std::vector<int> out;
    bool ok = j->is_array();
    if (ok)
      for (auto& e : *j) {
        if (!e.is_number_integer()) {
          ok = false;
          break;
        }
        out.push_back(e.get<int>());
      }
    if (ok)
      value = std::move(out);
    else
      Bad(name, "an array of integers");
  }
}

void JsonFieldReader::Field(std::string_view name, std::vector<float>& value) {
  if (auto* j = Get(name)) {
    std::vector<float> out;
    bool ok = j->is_array();
    if (ok)
      for (auto& e : *j) {
        if (!e.is_number()) {
          ok = false;
          break;
        }
        out.push_back(e.get<float>());
      }
    if (ok)
      value = std::move(out);
    else
      Bad(name, "an array of numbers");
  }
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
  if (auto* j = Get(name)) {
    std::vector<std::string> out;
    bool ok = j->is_array();
    if (ok)
      for (auto& e : *j) {
        if (!e.is_string()) {
          ok = false;
          break;
        }
        out.push_back(e.get<std::string>());
      }
    if (ok)
      value = std::move(out);
    else
      Bad(name, "an array of strings");
  }
}

void JsonFieldReader::Field(std::string_view name, std::vector<glm::vec3>& value) {
  if (auto* j = Get(name)) {
    std::vector<glm::vec3> out;
    bool ok = j->is_array();
    if (ok)
      for (auto& e : *j) {
        float f[3];
        // f has no initial value, so it may be read only after ReadFloats succeeded; the break
        // sees to that.
        if (!ReadFloats<3>(e, f)) {
          ok = false;
          break;
        }
        out.push_back({f[0], f[1], f[2]});
      }
    if (ok)
      value = std::move(out);
    else
      Bad(name, "an array of [x, y, z]");
  }
}

void JsonFieldReader::EnumField(std::string_view name, int& value, const std::vector<std::pair<int, std::string>>& names) {
  if (auto* j = Get(name)) {
    if (j->is_number_integer()) {
      value = j->get<int>();
      return;
    }
    // A text must equal one of the names exactly. Without a match it falls through to the error
    // below, which lists the names.
    if (j->is_string()) {
      for (auto& [v, n] : names)
        if (n == j->get<std::string>()) {
          value = v;
          return;
        }
    }
    std::string list;
    // The comma goes before each name except the first: A and B give "A, B".
    for (auto& [v, n] : names) list += (list.empty() ? "" : ", ") + n;
    Bad(name, "one of " + list);
  }
}

// The place is stored along with the value so that a path failing in the second pass can still be
// logged with its origin.
void JsonFieldReader::Defer(std::string_view name, const json& value) {
  deferred_.push_back({component_, std::string(name), value, where_});
}

void JsonFieldReader::Field(std::string_view name, Node*& ref) {
  if (auto* j = Get(name)) {
    // Only the shape can be judged now, since the node named may not have been built yet. Null is
    // queued too, so that the resolver sets the field to nullptr explicitly.
    if (j->is_string() || j->is_null())
      Defer(name, *j);
    else
      Bad(name, "a node path string");
  }
  (void)ref;
}

void JsonFieldReader::Field(std::string_view name, std::vector<Node*>& refs) {
  if (auto* j = Get(name)) {
    // Elements are not looked at here; the resolver handles them one by one.
    if (j->is_array())
      Defer(name, *j);
    else
      Bad(name, "an array of node paths");
  }
  (void)refs;
}

void JsonFieldReader::ComponentField(std::string_view name, Component*& ref, ComponentCast) {
  if (auto* j = Get(name)) {
    if (j->is_string() || j->is_null())
      Defer(name, *j);
    else
      Bad(name, "a component reference \"path:Type\"");
  }
  (void)ref;
}

void JsonFieldReader::ComponentListField(std::string_view name, std::vector<Component*>& refs, ComponentCast) {
  if (auto* j = Get(name)) {
    if (j->is_array())
      Defer(name, *j);
    else
      Bad(name, "an array of component references");
  }
  (void)refs;
}

// --- reference resolution ----------------------------------------------------------------------

namespace {

// Sets only the reference fields named in `wanted`, from paths relative to the template root.
class RefResolver final : public FieldVisitor {
 public:
  // Holds references to all three arguments, so it must not outlive them; ResolveDeferred uses it
  // within one loop step.
  RefResolver(const std::map<std::string, const JsonFieldReader::Deferred*>& wanted, Node& root, const std::string& file)
      : wanted_(wanted), root_(root), file_(file) {}

  // Visiting a component passes through its plain fields again; the empty overrides keep what the
  // first pass stored there.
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
    // A field without a queue entry, because its key was absent or rejected, keeps its present
    // value. A queued path that finds no node sets it to nullptr.
    if (auto* d = Want(name)) ref = d->value.is_null() ? nullptr : FindNode(*d, d->value.get<std::string>());
  }
  void Field(std::string_view name, std::vector<Node*>& refs) override {
    if (auto* d = Want(name)) {
      refs.clear();
      // Pushes an entry even for null or a failed lookup, so refs keeps the length and order of
      // the JSON array.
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
  // Returns nullptr for fields that were not queued, which is what makes the overrides leave them
  // alone.
  const JsonFieldReader::Deferred* Want(std::string_view name) const {
    auto it = wanted_.find(std::string(name));
    return it == wanted_.end() ? nullptr : it->second;
  }
  Node* FindNode(const JsonFieldReader::Deferred& d, const std::string& path) {
    // The empty path means the root itself, so it is handled here and not passed to Find.
    Node* n = path.empty() ? &root_ : root_.Find(path);
    if (!n) log::Error("Resources: " + file_ + ": " + d.where + "." + d.field + ": no node at path '" + path + "'");
    return n;
  }
  Component* FindComponent(const JsonFieldReader::Deferred& d, const std::string& ref, ComponentCast cast) {
    // Splits at the last colon: "Model/Bag:Animator" gives path "Model/Bag" and type "Animator",
    // and ":Animator" gives the root. Without a colon the whole text is the path and the type
    // stays empty.
    auto colon = ref.rfind(':');
    std::string path = colon == std::string::npos ? ref : ref.substr(0, colon);
    std::string type = colon == std::string::npos ? "" : ref.substr(colon + 1);
    Node* n = path.empty() ? &root_ : root_.Find(path);
    if (!n) {
      log::Error("Resources: " + file_ + ": " + d.where + "." + d.field + ": no node at path '" + path + "'");
      return nullptr;
    }
    // Takes the first component that passes both tests. The cast is asked even when a type is
    // named, so a component that exists but does not suit the field is not returned. With no type
    // named, the cast alone decides.
    for (auto& c : n->components())
      if ((type.empty() || c->TypeName() == type) && cast(c.get())) return c.get();
    log::Error("Resources: " + file_ + ": " + d.where + "." + d.field + ": node '" + path +
               "' has no component " + (type.empty() ? "of the field's type" : "'" + type + "' of the field's type"));
    return nullptr;
  }
  const std::map<std::string, const JsonFieldReader::Deferred*>& wanted_;
  Node& root_;
  const std::string& file_;
};

}  // namespace

// Call it once the tree under root is complete, with each queued component non-null and still
// alive, because its Fields is called here.
void JsonFieldReader::ResolveDeferred(std::vector<Deferred>& deferred, Node& root, const std::string& file) {
  std::map<Component*, std::map<std::string, const Deferred*>> byComponent;
  // Groups the entries so that each component is visited once, however many references it has. If
  // a field was queued twice for one component, the later entry wins. The map points into
  // deferred, so that vector must not change until the loop below is done.
  for (auto& d : deferred) byComponent[d.component][d.field] = &d;
  // The map is ordered by component pointer, so error lines need not follow the order of the JSON.
  for (auto& [component, wanted] : byComponent) {
    RefResolver resolver(wanted, root, file);
    component->Fields(resolver);
  }
}

}  // namespace engine
