/*
 * Turns the values of one JSON object into typed C++ fields. Each plain overload asks Get for its
 * key, checks the JSON type, then either writes the field or passes the value to Bad, so a
 * rejected value leaves the field as it was. Get also notes the names asked for, and ReportUnknown
 * compares the object's keys with those notes, so it belongs after the fields have been read. Node
 * and component fields are only checked for shape and queued by Reference, which needs
 * DeferReferences to have been called first.
 */
#include <algorithm>

#include "platform/resources.h"
#include "platform/resources/template_refs.h"
#include "platform/scene/euler.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/log.h"

using nlohmann::json;

namespace engine {

// Keeps a reference to the JSON, not a copy, so the object must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& object, std::string source, std::string file, std::string where,
                                 std::string consequence)
    : object_(object),
      source_(std::move(source)),
      file_(std::move(file)),
      where_(std::move(where)),
      consequence_(std::move(consequence)) {}

const json* JsonFieldReader::Get(std::string_view name) {
  // Noted before the lookup so that ReportUnknown can tell keys some field asked for from stray
  // ones.
  seen_.emplace_back(name);
  // Anything but an object acts like one without keys: the fields keep their values and no error
  // is logged here.
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(name);
  // A key holding JSON null still counts as present, so null in a plain field reaches the type
  // check and is reported.
  return it == object_.end() ? nullptr : &*it;
}

void JsonFieldReader::Bad(std::string_view name, std::string_view expected, const json& got) {
  std::string shown = got.dump();
  // Keeps the log line short when a large array or object was given: 57 characters plus the three
  // dots make 60.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  log::Error(source_ + ": " + file_ + ": " + where_ + ", field \"" + std::string(name) + "\": expected " +
             std::string(expected) + ", got " + shown + "; " + consequence_);
  // Stays set for the reader's lifetime, so one bad field marks the whole object as failed.
  failed_ = true;
}

void JsonFieldReader::ReportUnknown(const std::vector<std::string>& allowed) {
  if (!object_.is_object()) return;
  auto has = [](const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
  };
  for (auto& [key, value] : object_.items())
    if (!has(seen_, key) && !has(allowed, key))
      log::Warning(source_ + ": " + file_ + ": " + where_ + ", field \"" + key + "\": no such field");
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
  if (const json* j = Get(name)) {
    if (j->is_boolean())
      value = j->get<bool>();
    else
      Bad(name, "true or false", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, int& value) {
  if (const json* j = Get(name)) {
    // The unsigned case comes first because a value above the int64 range would wrap if read as
    // int64. So 3000000000 is compared as unsigned with 2147483647 and refused instead of being
    // narrowed. A number written as 2.0 is stored as floating point and is refused too.
    bool fits = j->is_number_unsigned() ? j->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                : j->is_number_integer()
                    ? j->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          j->get<std::int64_t>() <= std::numeric_limits<int>::max()
                    : false;
    if (fits)
      value = j->get<int>();
    else
      Bad(name, "a whole number", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, float& value) {
  if (const json* j = Get(name)) {
    if (j->is_number())
      value = j->get<float>();
    else
      Bad(name, "a number", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, double& value) {
  if (const json* j = Get(name)) {
    if (j->is_number())
      value = j->get<double>();
    else
      Bad(name, "a number", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
  if (const json* j = Get(name)) {
    if (j->is_string())
      value = j->get<std::string>();
    else
      Bad(name, "a text", *j);
  }
}

namespace {

// Needs exactly N numbers. A bad element can leave the earlier ones already written to out, so
// callers pass a scratch array and copy it only on true.
template <int N>
bool ReadFloats(const json& j, float* out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

template <class T, class Check>
bool ReadList(const json& j, std::vector<T>& out, Check&& check) {
  if (!j.is_array()) return false;
  // Filled on the side, so a bad element halfway leaves the caller's list whole. An empty array
  // passes and empties the list.
  std::vector<T> list;
  for (const json& e : j) {
    if (!check(e)) return false;
    list.push_back(e.get<T>());
  }
  out = std::move(list);
  return true;
}

// Colours the way designers write them: "#rrggbb" or "#rrggbbaa".
bool ReadHexColour(const json& j, glm::vec4& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Checked before converting because stoi throws when it finds no digit and would stop quietly at
  // the g in "1g".
  if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
  // Two hex digits starting at the given index, scaled to 0..1: "#ff8000" gives 255/255 = 1,
  // 128/255 = about 0.5 and 0, with alpha 1 because the text has only 7 characters.
  auto hex = [&](int at) { return float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
  out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
  return true;
}

}  // namespace

void JsonFieldReader::Field(std::string_view name, glm::vec2& value) {
  if (const json* j = Get(name)) {
    float f[2];
    if (ReadFloats<2>(*j, f))
      value = {f[0], f[1]};
    else
      Bad(name, "[x, y]", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, glm::vec3& value) {
  if (const json* j = Get(name)) {
    float f[3];
    if (ReadFloats<3>(*j, f))
      value = {f[0], f[1], f[2]};
    else
      Bad(name, "[x, y, z]", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, glm::vec4& value) {
  if (const json* j = Get(name)) {
    float f[4];
    // The exact size test in ReadFloats keeps the two array forms apart; three numbers get alpha
    // 1. ReadHexColour writes value itself, but only once the whole text has been accepted.
    if (ReadFloats<4>(*j, f))
      value = {f[0], f[1], f[2], f[3]};
    else if (ReadFloats<3>(*j, f))
      value = {f[0], f[1], f[2], 1.0f};
    else if (!ReadHexColour(*j, value))
      Bad(name, "[r, g, b], [r, g, b, a] or \"#rrggbb\"", *j);
  }
}

void JsonFieldReader::Field(std::string_view name, glm::quat& value) {
  if (const json* j = Get(name)) {
    float f[3];
    if (ReadFloats<3>(*j, f)) {
      value = EulerDegreesToQuat({f[0], f[1], f[2]});
    } else {
      Bad(name, "Euler degrees [x, y, z]", *j);
    }
  }
}

void JsonFieldReader::Field(std::string_view name, std::vector<int>& value) {
  if (const json* j = Get(name))
    if (!ReadList(*j, value, [](const json& e) {
          return e.is_number_integer() && e.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                 e.get<std::int64_t>() <= std::numeric_limits<int>::max();
        }))
      Bad(name, "a list of whole numbers", *j);
}

void JsonFieldReader::Field(std::string_view name, std::vector<float>& value) {
  if (const json* j = Get(name))
    if (!ReadList(*j, value, [](const json& e) { return e.is_number(); })) Bad(name, "a list of numbers", *j);
}

void JsonFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
  if (const json* j = Get(name))
    if (!ReadList(*j, value, [](const json& e) { return e.is_string(); })) Bad(name, "a list of texts", *j);
}

void JsonFieldReader::Field(std::string_view name, std::vector<glm::vec3>& value) {
  if (const json* j = Get(name)) {
    std::vector<glm::vec3> list;
    bool ok = j->is_array();
    for (std::size_t i = 0; ok && i < j->size(); ++i) {
      // Zeroed because the push below also runs for an element that failed; that list is then
      // dropped, since ok is false.
      float f[3] = {0, 0, 0};
      ok = ReadFloats<3>((*j)[i], f);
      list.push_back({f[0], f[1], f[2]});
    }
    if (ok)
      value = std::move(list);
    else
      Bad(name, "a list of [x, y, z]", *j);
  }
}

// Shared by the four node and component overloads. It leaves the C++ reference untouched and
// queues the JSON value with its owner and place, for use once the tree exists.
void JsonFieldReader::Reference(std::string_view name, bool list) {
  const json* j = Get(name);
  if (!j) return;
  // No queue means that nothing could resolve the path later, so merely naming a reference is an
  // error.
  if (!deferred_) {
    Bad(name, "no scene reference here (tables name templates by resource path)", *j);
    return;
  }
  bool ok = list ? j->is_array() : (j->is_string() || j->is_null());
  // Null is allowed as an element as well as for a single reference; an empty list passes.
  if (list && ok)
    for (const json& e : *j) ok = ok && (e.is_string() || e.is_null());
  if (!ok) {
    Bad(name, list ? "a list of paths" : "a path (\"Model/Bag\", or \"Model:Type\" for a component)", *j);
    return;
  }
  deferred_->push_back({owner_, std::string(name), *j, where_});
}

void JsonFieldReader::Field(std::string_view name, Node*& /*ref*/) { Reference(name, false); }

void JsonFieldReader::Field(std::string_view name, std::vector<Node*>& /*refs*/) { Reference(name, true); }

void JsonFieldReader::EnumField(std::string_view name, int& value, const std::vector<std::pair<int, std::string>>& names) {
  const json* j = Get(name);
  if (!j) return;
  if (j->is_string()) {
    for (const auto& [v, n] : names)
      if (n == j->get<std::string>()) {
        value = v;
        return;
      }
  } else if (j->is_number_integer()) {
    value = j->get<int>();
    return;
  }
  // Reached when a text matches no name exactly, case included, or the value is neither text nor
  // integer. The names A and B give "one of A B".
  std::string expected = "one of";
  for (const auto& [v, n] : names) expected += " " + n;
  Bad(name, expected, *j);
}

void JsonFieldReader::ComponentField(std::string_view name, Component*& /*ref*/, ComponentCast /*cast*/) {
  Reference(name, false);
}

void JsonFieldReader::ComponentListField(std::string_view name, std::vector<Component*>& /*refs*/,
                                         ComponentCast /*cast*/) {
  Reference(name, true);
}

}  // namespace engine
