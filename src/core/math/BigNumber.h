#pragma once
// How every amount of money is written: scaled by powers of 1000 with a unit suffix
// (1234 -> "1.23K", 1.5e6 -> "1.5M", 1e15 -> "1aa").
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace MathSelf {

class BigNumber {
 public:
  // The last index with a two-letter unit ("zz"); beyond it the unit is "aaa" and an error is logged.
  static constexpr int kMaxUnitIndex = 680;

  static const std::array<std::string_view, 5> unitList;
  static const std::vector<std::string> unitList2;

  double num = 0;

  BigNumber() = default;
  BigNumber(double num) : num(num) {}

  std::string ToString() const { return ToValue(0, 0); }
  std::string ToValue(bool /*needReturnForm*/) const { return ToValue(0, 0); }
  std::string ToValue(int index, double value) const;

  static std::string GetUnit(int index);

  friend BigNumber operator+(const BigNumber& a, const BigNumber& b) { return {a.num + b.num}; }
  friend BigNumber operator-(const BigNumber& a, const BigNumber& b) { return {a.num - b.num}; }
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b) { return {a.num * b.num}; }
  friend BigNumber operator/(const BigNumber& a, const BigNumber& b) { return {a.num / b.num}; }
};

}  // namespace MathSelf
