/*
 * Turns an amount into short text in three steps: divide by 1000 until below 1000 while counting
 * the steps, look up the unit for that count, then round and append. GetUnit serves the lookup
 * from two tables built at static initialisation.
 */
#include "core/math/BigNumber.h"

#include <cmath>

#include "core/math/Rounding.h"
#include "core/text/TextFormat.h"
#include "platform/log.h"

namespace MathSelf {

const std::array<std::string_view, 5> BigNumber::unitList = {"", "K", "M", "B", "T"};

const std::vector<std::string> BigNumber::unitList2 = [] {
  std::vector<std::string> letters;
  std::string_view all = "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z";
  std::size_t start = 0;
  while (start <= all.size()) {
    auto comma = all.find(',', start);
    if (comma == std::string_view::npos) comma = all.size();
    letters.emplace_back(all.substr(start, comma - start));
    start = comma + 1;
  }
  return letters;
}();

std::string BigNumber::GetUnit(int index) {
  if (index < 0) return "";
  if (index < static_cast<int>(unitList.size())) return std::string(unitList[index]);
  if (index <= kMaxUnitIndex) {
    // Index 5 gives n = 0 and "aa"; index 31 gives n = 26 and "ba"; index 680 gives n = 675 and
    // "zz".
    int n = index - static_cast<int>(unitList.size());
    return unitList2[n / 26] + unitList2[n % 26];
  }
  engine::log::Error("数值超出范围");
  return "aaa";
}

std::string BigNumber::ToValue(int index, double value) const {
  // Index 0 means the caller's value is ignored in favour of num.
  if (index == 0) value = num;
  // Infinity would never drop below 1000, and NaN has no magnitude: both are shown as they are.
  if (!std::isfinite(value)) return TextFormat::General(value);
  while (value >= 1000) {
    value /= 1000;
    index += 1;
  }
  std::string unit = GetUnit(index);
  // 123456 becomes 123.456 with unit K, so one decimal: "123.5K".
  int digits = (!unit.empty() && value > 100) ? 1 : 2;
  value = Rounding::HalfEven(value, digits);
  return TextFormat::General(value) + unit;
}

}  // namespace MathSelf
