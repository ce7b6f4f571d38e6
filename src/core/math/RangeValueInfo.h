/*
 * Tests whether an integer lies between two bounds, where each bound has its own flag for counting
 * as inside.
 */
#pragma once
// An interval of numbers with each end included or not.

struct RangeValueInfo {
  float minValue = 0;
  bool isCanMinEqual = true;
  float maxValue = 0;
  bool isCanMaxEqual = true;

  // The default range is 0 to 0 with both ends included, so it covers just 0.
  RangeValueInfo() = default;
  RangeValueInfo(int minValue, int maxValue) : RangeValueInfo(minValue, maxValue, true, true) {}
  RangeValueInfo(int minValue, int maxValue, bool isCanEqual) : RangeValueInfo(minValue, maxValue, isCanEqual, isCanEqual) {}
  RangeValueInfo(int minValue, int maxValue, bool isCanMinEqual, bool isCanMaxEqual)
      : minValue(static_cast<float>(minValue)),
        isCanMinEqual(isCanMinEqual),
        maxValue(static_cast<float>(maxValue)),
        isCanMaxEqual(isCanMaxEqual) {}

  // Both tests must pass: (1, 5, true, false) covers 1 to 4, and a minimum above the maximum
  // covers nothing.
  bool IsRangeCovers(int value) const {
    float v = static_cast<float>(value);
    bool aboveMin = isCanMinEqual ? v >= minValue : v > minValue;
    bool belowMax = isCanMaxEqual ? v <= maxValue : v < maxValue;
    return aboveMin && belowMax;
  }
};
