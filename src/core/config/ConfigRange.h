#pragma once
// Holds a configured number to its valid range when a table loads: a designer's typo (a capacity of
// 2147483647, a negative price) would otherwise overflow or pay out of all proportion later. One error
// line names the table, the row, the field, the value and what is used instead.
//
//   ConfigRange::Hold(kFullTypeName, i, "Capacity", row.Capacity, 0, 10000);
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/TextFormat.h"
#include "platform/log.h"

namespace ConfigRange {

template <class T>
  requires std::is_arithmetic_v<T>
bool Hold(std::string_view table, std::size_t row, std::string_view field, T& value, T min, T max) {
  if (value >= min && value <= max) return true;  // false for a NaN, which is held to min
  const T used = value > max ? max : min;
  engine::log::Error(std::string(table) + ":" +
                     TextFormat::Format("row {0}: {1} {2} is out of range ({3} to {4}); using {5}", row, field, value,
                                        min, max, used));
  value = used;
  return false;
}

}  // namespace ConfigRange
