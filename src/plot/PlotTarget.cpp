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

}  // namespace vorta
