#pragma once
// How a list view lays out and fills its rows; copied into the view when it is made.
//
//   ViewInfo<HireCharacterInfo*, UIHireWork_Child> info(ListViewDir::Vertical);
//   info.gap_y = 12;
//   info.item_setterAction = [](HireCharacterInfo* const& worker, UIHireWork_Child* row, int) { ... };
//
// Without item_setterAction a row fills itself through its RefreshInfo(data).
#include <functional>

#include "ui/list/ListViewDir.h"

template <class T, class K>
struct ViewInfo {
  ListViewDir dir = ListViewDir::Vertical;
  // Rows per column of a horizontal list, items per row of a vertical one.
  int col_row = 1;
  // Spacing between neighbouring items, and margins inside the content.
  float gap_x = 0, gap_y = 0;
  float left = 0, top = 0, right = 0, bottom = 0;

  std::function<void(const T& data, K* component, int index)> item_setterAction;
  // Told before a row node goes back to the pool.
  std::function<void(K* component)> recycleAction;
  // Shows a row's selection state.
  std::function<void(K* component, bool selected, int index)> select_setterAction;
  // Told when a row becomes selected.
  std::function<void(const T& data, int index)> select_cbAction;

  explicit ViewInfo(ListViewDir dir) : dir(dir) {}
  ViewInfo(ListViewDir dir, int col_row) : dir(dir), col_row(col_row) {}
};
