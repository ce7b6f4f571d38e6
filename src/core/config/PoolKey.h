#pragma once
// The pool key of a list of numbers: decimal, joined with "_" ({2, 5} -> "2_5").
#include <initializer_list>
#include <span>
#include <string>

class PoolKey {
 public:
  static std::string Join(std::span<const int> keyList) {
    std::string key;
    for (std::size_t i = 0; i < keyList.size(); ++i) {
      if (i) key.push_back('_');
      key += std::to_string(keyList[i]);
    }
    return key;
  }
  static std::string Join(std::initializer_list<int> keyList) { return Join(std::span<const int>(keyList.begin(), keyList.size())); }
};
