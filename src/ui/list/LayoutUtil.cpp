/*
 * Turns a list index into a position by dividing it into a line number and a place within that
 * line. The two layouts differ only in which of these drives x and which drives y.
 */
#include "ui/list/LayoutUtil.h"

namespace {
// A count of zero would divide by zero; a list has at least one item per line.
int AtLeastOne(int n) { return n < 1 ? 1 : n; }
}  // namespace

glm::vec2 LayoutUtil::Vertical_Layout(int index, float space_x, float space_y, int column, float offset_x,
                                      float offset_y, float contentOffset_x, float contentOffset_y, float left,
                                      float top) {
  column = AtLeastOne(column);
  // With 3 columns, index 7 gives q = 2 and r = 1: third line down, second item across.
  const int q = index / column;
  const int r = index - q * column;
  return {static_cast<float>(r) * space_x + offset_x - contentOffset_x + left,
          -(static_cast<float>(q) * space_y) - offset_y + contentOffset_y - top};
}

glm::vec2 LayoutUtil::Horizontal_Layout(int index, float space_x, float space_y, int row, float offset_x,
                                        float offset_y, float contentOffset_x, float contentOffset_y, float left,
                                        float top) {
  row = AtLeastOne(row);
  // Here q is the column and r the place down it: with 3 rows, index 7 stands in the third column,
  // second from the top.
  const int q = index / row;
  const int r = index - q * row;
  return {static_cast<float>(q) * space_x + offset_x - contentOffset_x + left,
          -(static_cast<float>(r) * space_y) - offset_y + contentOffset_y - top};
}
