#pragma once
// Where the index-th row of a list stands in its content, in the content's local space (x right,
// y up, so later rows of a vertical list have more negative y).
//   offset_x, offset_y: from a row's left and top edges to its pivot.
//   contentOffset_x, contentOffset_y: from the content's pivot to its left and top edges.
#include <glm/glm.hpp>

class LayoutUtil {
 public:
  // Items fill rows of `column` left to right; rows go downwards.
  static glm::vec2 Vertical_Layout(int index, float space_x, float space_y, int column, float offset_x, float offset_y,
                                   float contentOffset_x, float contentOffset_y, float left, float top);
  // Items fill columns of `row` top to bottom; columns go rightwards.
  static glm::vec2 Horizontal_Layout(int index, float space_x, float space_y, int row, float offset_x, float offset_y,
                                     float contentOffset_x, float contentOffset_y, float left, float top);
};
