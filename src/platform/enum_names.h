#pragma once
// One mechanism for the names of enumerations: saved values, keys such as "buff_Boost" and log lines
// all use the enumerator's own name.
//
//   enum class BuffType { None = 0, Coin = 1, Boost = 2 };
//   TIDY_ENUM_NAMES(BuffType, None, Coin, Boost)
//
//   engine::EnumName(BuffType::Boost)          -> "Boost"
//   engine::EnumFromName<BuffType>("Coin")     -> BuffType::Coin (std::nullopt for an unknown name)
//   engine::EnumValues<BuffType>()             -> every listed value, in listed order
//
// A value that is not listed (an int cast to the enum) names itself by its number.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#define TIDY_PP_PARENS ()
#define TIDY_PP_EXPAND(...) TIDY_PP_EXPAND4(TIDY_PP_EXPAND4(TIDY_PP_EXPAND4(TIDY_PP_EXPAND4(__VA_ARGS__))))
#define TIDY_PP_EXPAND4(...) TIDY_PP_EXPAND3(TIDY_PP_EXPAND3(TIDY_PP_EXPAND3(TIDY_PP_EXPAND3(__VA_ARGS__))))
#define TIDY_PP_EXPAND3(...) TIDY_PP_EXPAND2(TIDY_PP_EXPAND2(TIDY_PP_EXPAND2(TIDY_PP_EXPAND2(__VA_ARGS__))))
#define TIDY_PP_EXPAND2(...) TIDY_PP_EXPAND1(TIDY_PP_EXPAND1(TIDY_PP_EXPAND1(TIDY_PP_EXPAND1(__VA_ARGS__))))
#define TIDY_PP_EXPAND1(...) __VA_ARGS__
#define TIDY_PP_FOR_EACH(macro, E, ...) __VA_OPT__(TIDY_PP_EXPAND(TIDY_PP_FOR_EACH_HELPER(macro, E, __VA_ARGS__)))
#define TIDY_PP_FOR_EACH_HELPER(macro, E, a1, ...) \
  macro(E, a1) __VA_OPT__(TIDY_PP_FOR_EACH_AGAIN TIDY_PP_PARENS(macro, E, __VA_ARGS__))
#define TIDY_PP_FOR_EACH_AGAIN() TIDY_PP_FOR_EACH_HELPER
#define TIDY_PP_ENUM_ENTRY(E, x) std::pair<E, std::string_view>{E::x, #x},

namespace engine {

// Specialised by TIDY_ENUM_NAMES; found by argument-dependent lookup of TidyEnumEntries(E{}).
template <class E>
constexpr auto EnumEntries() {
  return TidyEnumEntries(E{});
}

template <class E>
std::string EnumName(E value) {
  for (const auto& [v, name] : EnumEntries<E>())
    if (v == value) return std::string(name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [v, n] : EnumEntries<E>())
    if (n == name) return v;
  return std::nullopt;
}

template <class E>
auto EnumValues() {
  constexpr auto entries = EnumEntries<E>();
  std::array<E, entries.size()> values{};
  for (std::size_t i = 0; i < entries.size(); ++i) values[i] = entries[i].first;
  return values;
}

template <class E>
constexpr bool HasEnumNames = requires { TidyEnumEntries(E{}); };

}  // namespace engine

// Place in the enum's own namespace, right after it.
#define TIDY_ENUM_NAMES(E, ...)                                                        \
  [[maybe_unused]] constexpr auto TidyEnumEntries(E) {                                \
    return std::array{TIDY_PP_FOR_EACH(TIDY_PP_ENUM_ENTRY, E, __VA_ARGS__)};           \
  }
