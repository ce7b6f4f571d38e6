/*
 * Checks the values of one JSON object and copies them into the fields a class declares. Each
 * Field overload looks its key up through Get, which also records the name in seen_, and then
 * either stores the converted value or passes the JSON to Bad, which logs it and sets failed_. A
 * target is written only once its value has passed the check, so an absent or refused key leaves
 * the default in place. ReportUnknown compares the object's keys with seen_, so it must run after
 * the class has visited its fields.
 */
#include "core/config/ConfigFieldReader.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/log.h"

using nlohmann::json;

// Only a reference to the object is kept, so the JSON must outlive the reader. The three texts are
// owned and serve the messages alone.
ConfigFieldReader::ConfigFieldReader(const json& object, std::string file, std::string where, std::string skipped)
    : object_(object), file_(std::move(file)), where_(std::move(where)), skipped_(std::move(skipped)) {}

const json* ConfigFieldReader::Get(std::string_view name) {
  // A name counts as known once it is asked for, whether or not its value is accepted, so a key of
  // the wrong type gets its error line without a second one for an unknown field.
  seen_.emplace(name);
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(name);
  // A key whose value is JSON null is still found, so null is refused by the type checks and not
  // treated as absent. The pointer leads into object_ itself.
  return it == object_.end() ? nullptr : &*it;
}

void ConfigFieldReader::Bad(std::string_view name, std::string_view expected, const json& got) {
  std::string shown = got.dump();
  // Keeps the line readable when the value is a long list: 57 characters and three points make 60,
  // while a value of exactly 60 is shown whole.
  if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
  engine::log::Error("ConfigManager: " + file_ + ": " + where_ + ", field \"" + std::string(name) + "\": expected " +
                     std::string(expected) + ", got " + shown + "; " + skipped_ + " is skipped");
  // Nothing resets this, so one bad field marks the whole read. Reading still goes on, which gives
  // each further bad field its own line.
  failed_ = true;
}

// Only warns and leaves failed_ alone: a misspelt key costs its field the configured value, not
// the row.
void ConfigFieldReader::ReportUnknown(const std::set<std::string, std::less<>>& allowed) {
  if (!object_.is_object()) return;
  for (auto& [key, value] : object_.items())
    if (!seen_.count(key) && !allowed.count(key))
      engine::log::Warning("ConfigManager: " + file_ + ": " + where_ + ", field \"" + key + "\": no such field");
}

void ConfigFieldReader::Field(std::string_view name, bool& value) {
  if (const json* j = Get(name)) {
    // Nothing is converted here: 1 and "true" are both refused.
    if (j->is_boolean())
      value = j->get<bool>();
    else
      Bad(name, "true or false", *j);
  }
}

void ConfigFieldReader::Field(std::string_view name, int& value) {
  if (const json* j = Get(name)) {
    // The parser stores non-negative whole numbers as unsigned, so they are compared unsigned.
    // Read as signed 64-bit, 18446744073709551615 would turn into -1 and pass. Numbers written
    // with a fraction, even 5.0, are neither kind and are refused.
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

void ConfigFieldReader::Field(std::string_view name, float& value) {
  if (const json* j = Get(name)) {
    // Whole numbers count as well, so 3 is read as 3.0, but the text "3" is refused.
    if (j->is_number())
      value = j->get<float>();
    else
      Bad(name, "a number", *j);
  }
}

void ConfigFieldReader::Field(std::string_view name, double& value) {
  if (const json* j = Get(name)) {
    if (j->is_number())
      value = j->get<double>();
    else
      Bad(name, "a number", *j);
  }
}

void ConfigFieldReader::Field(std::string_view name, std::string& value) {
  if (const json* j = Get(name)) {
    if (j->is_string())
      value = j->get<std::string>();
    else
      Bad(name, "a text", *j);
  }
}

namespace {

// Accepts an array of exactly N numbers. On failure out may be partly written ([1, "a"] leaves 1
// in out[0]), so callers pass a scratch array and use it only after true.
template <int N>
bool ReadFloats(const json& j, float* out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

// Fills a local list and hands it over at the end, so one bad element, as in [1, "a", 3], leaves
// out as it was. On success the list replaces the old content and is not appended to it; an empty
// array therefore clears a default list.
template <class T, class Check>
bool ReadList(const json& j, std::vector<T>& out, Check&& check) {
  if (!j.is_array()) return false;
  std::vector<T> list;
  for (const json& e : j) {
    // The check must come before get, which throws on a value of the wrong type.
    if (!check(e)) return false;
    list.push_back(e.get<T>());
  }
  out = std::move(list);
  return true;
}

}  // namespace

void ConfigFieldReader::Field(std::string_view name, glm::vec2& value) {
  if (const json* j = Get(name)) {
    float f[2];
    if (ReadFloats<2>(*j, f))
      value = {f[0], f[1]};
    else
      Bad(name, "[x, y]", *j);
  }
}

void ConfigFieldReader::Field(std::string_view name, glm::vec3& value) {
  if (const json* j = Get(name)) {
    float f[3];
    if (ReadFloats<3>(*j, f))
      value = {f[0], f[1], f[2]};
    else
      Bad(name, "[x, y, z]", *j);
  }
}

void ConfigFieldReader::Field(std::string_view name, glm::vec4& value) {
  if (const json* j = Get(name)) {
    float f[4];
    // The lengths are exact, so the order of the two tries cannot confuse them: [1, 0, 0] fails
    // the first and becomes (1, 0, 0, 1), opaque, while [1, 0, 0, "a"] fails both and is not cut
    // to three.
    if (ReadFloats<4>(*j, f))
      value = {f[0], f[1], f[2], f[3]};
    else if (ReadFloats<3>(*j, f))
      value = {f[0], f[1], f[2], 1.0f};
    else
      Bad(name, "[r, g, b] or [r, g, b, a]", *j);
  }
}

void ConfigFieldReader::Field(std::string_view name, glm::quat& value) {
  if (const json* j = Get(name)) {
    float f[3];
    if (ReadFloats<3>(*j, f)) {
      // Euler degrees applied Z, then X, then Y, as everywhere in the scene.
      auto axis = [](float deg, glm::vec3 a) { return glm::angleAxis(glm::radians(deg), a); };
      // The rightmost factor acts first, so the product is written in reverse order of the turns.
      // With [90, 0, 90] the x axis goes to y by the Z turn and then to z by the X turn; with
      // those two factors swapped it would end on y.
      value = axis(f[1], {0, 1, 0}) * axis(f[0], {1, 0, 0}) * axis(f[2], {0, 0, 1});
    } else {
      Bad(name, "Euler degrees [x, y, z]", *j);
    }
  }
}

void ConfigFieldReader::Field(std::string_view name, std::vector<int>& value) {
  if (const json* j = Get(name))
    if (!ReadList(*j, value, [](const json& e) {
          // Compared in 64 bits before the narrowing to int: a single 3000000000 refuses the whole
          // list.
          return e.is_number_integer() && e.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                 e.get<std::int64_t>() <= std::numeric_limits<int>::max();
        }))
      Bad(name, "a list of whole numbers", *j);
}

void ConfigFieldReader::Field(std::string_view name, std::vector<float>& value) {
  if (const json* j = Get(name))
    if (!ReadList(*j, value, [](const json& e) { return e.is_number(); })) Bad(name, "a list of numbers", *j);
}

void ConfigFieldReader::Field(std::string_view name, std::vector<std::string>& value) {
  if (const json* j = Get(name))
    if (!ReadList(*j, value, [](const json& e) { return e.is_string(); })) Bad(name, "a list of texts", *j);
}

void ConfigFieldReader::Field(std::string_view name, std::vector<glm::vec3>& value) {
  if (const json* j = Get(name)) {
    std::vector<glm::vec3> list;
    // Also guards the loop: a value that is no array never enters it, and the first bad element
    // ends it.
    bool ok = j->is_array();
    for (std::size_t i = 0; ok && i < j->size(); ++i) {
      // Zeroed because the element is pushed even when ReadFloats refuses it; the list is then
      // discarded, as ok is false.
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

void ConfigFieldReader::Field(std::string_view name, engine::Node*& /*ref*/) {
  // The key's mere presence is the error, even with null as its value; the reference is left
  // untouched.
  if (const json* j = Get(name)) Bad(name, "no scene reference (rows name templates by resource path)", *j);
}

void ConfigFieldReader::Field(std::string_view name, std::vector<engine::Node*>& /*refs*/) {
  if (const json* j = Get(name)) Bad(name, "no scene reference (rows name templates by resource path)", *j);
}

void ConfigFieldReader::EnumField(std::string_view name, int& value, const std::vector<std::pair<int, std::string>>& names) {
  const json* j = Get(name);
  if (!j) return;
  // A text must equal a name exactly, upper and lower case included, and the first match wins:
  // with the pairs (0, "Small") and (1, "Big"), "Big" stores 1.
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
  // Reached by a text that matches no name and by values that are neither text nor whole number.
  // The message then lists the choices, such as "one of Small Big".
  std::string expected = "one of";
  for (const auto& [v, n] : names) expected += " " + n;
  Bad(name, expected, *j);
}

void ConfigFieldReader::ComponentField(std::string_view name, engine::Component*& /*ref*/, engine::ComponentCast /*cast*/) {
  if (const json* j = Get(name)) Bad(name, "no component reference (rows name templates by resource path)", *j);
}

void ConfigFieldReader::ComponentListField(std::string_view name, std::vector<engine::Component*>& /*refs*/,
                                           engine::ComponentCast /*cast*/) {
  if (const json* j = Get(name)) Bad(name, "no component reference (rows name templates by resource path)", *j);
}
