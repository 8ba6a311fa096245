#include "plot/PlotTarget.h"

#include <algorithm>

namespace vorta {

HorizonTables::HorizonTables(int32_t max_columns, int32_t min_columns)
    : least_max_columns_(std::max<int32_t>(max_columns, 0)),
      least_min_columns_(std::max<int32_t>(min_columns, 0)) {
  Reset(0);
}

void HorizonTables::Reset(int32_t canvas_width) {
  const int32_t width = std::max<int32_t>(canvas_width, 0);
  // assign() keeps the storage when the size does not grow, so repeated drawings of one window
  // size allocate nothing.
  max_row_.assign(static_cast<std::size_t>(std::max(least_max_columns_, width)), kMaxRowStart);
  min_row_.assign(static_cast<std::size_t>(std::max(least_min_columns_, width)), kMinRowStart);
}

PixelRect HorizonTables::Reached(int32_t width, int32_t height) const {
  const int32_t columns = std::min({width, MaxColumns(), MinColumns()});
  PixelRect reached{columns, height, 0, 0};
  for (int32_t column = 0; column < columns; ++column) {
    // A column never recorded keeps max 0 below min 10000: no row of it is reached.
    const int32_t top = std::max(MinRow(column), 0);
    const int32_t bottom = std::min(MaxRow(column), height - 1);
    if (top > bottom) continue;
    reached.left = std::min(reached.left, column);
    reached.right = column + 1;
    reached.top = std::min(reached.top, top);
    reached.bottom = std::max(reached.bottom, bottom + 1);
  }
  return reached.Empty() ? PixelRect{} : reached;
}

}  // namespace vorta
