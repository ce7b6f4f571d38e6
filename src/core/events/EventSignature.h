#pragma once
// The argument list of an event channel, compared at run time: a channel is typed by its first
// registration, and every later registration and emission is checked against it.
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>
#include <type_traits>

#include <glm/glm.hpp>

struct EventSignature {
  std::type_index id;
  std::size_t arity;
  std::string text;  // "(string, double, double)", what mismatch reports show

  bool operator==(const EventSignature& other) const { return this == &other || id == other.id; }
};

namespace event_detail {

// Readable names for the argument types the game sends; anything else shows its demangled name.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string ArgName() {
  if constexpr (std::is_same_v<T, std::string>) return "string";
  else if constexpr (std::is_same_v<T, glm::vec2>) return "vec2";
  else if constexpr (std::is_same_v<T, glm::vec3>) return "vec3";
  else return DemangledName(typeid(T));
}

template <class... Args>
std::string Describe() {
  std::string text = "(";
  bool first = true;
  ((text += (first ? "" : ", "), text += ArgName<Args>(), first = false), ...);
  return text + ")";
}

}  // namespace event_detail

template <class... Args>
const EventSignature& SignatureOf() {
  static const EventSignature signature{typeid(std::tuple<Args...>), sizeof...(Args),
                                        event_detail::Describe<Args...>()};
  return signature;
}

// The argument type an emission stands for: plain values, with every kind of text as a string.
template <class A>
using EventArg_t =
    std::conditional_t<(std::is_convertible_v<std::decay_t<A>, const char*> &&
                        !std::is_same_v<std::decay_t<A>, std::nullptr_t>) ||
                           std::is_same_v<std::decay_t<A>, std::string_view>,
                       std::string, std::remove_cvref_t<std::decay_t<A>>>;
