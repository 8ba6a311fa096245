// A drawing target: what differs between the screen and the page.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/Canvas.h"

namespace vorta {

enum class DrawTarget { Screen, Page };
enum class FormulaSource { Builtin, Typed };

// The least number of columns of each horizon table.
constexpr int32_t kScreenMaxColumns = 1501;
constexpr int32_t kScreenMinColumns = 1001;
constexpr int32_t kPageMaxColumns = 15001;
constexpr int32_t kPageMinColumns = 10001;

// What Reset puts into every entry; with them the first point of any column is visible.
constexpr int32_t kMaxRowStart = 0;
constexpr int32_t kMinRowStart = 10000;

// Canvas pixels in columns left..right-1 and rows top..bottom-1; none when either range is empty.
struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
};

// The floating horizon: per column the largest ("max") and smallest ("min") row drawn so far.
class HorizonTables {
 public:
  // Columns 0..max_columns-1 and 0..min_columns-1 at least (screen 1501/1001, page 15001/10001),
  // already reset.
  HorizonTables(int32_t max_columns, int32_t min_columns);

  // Every max entry to 0, every min entry to 10000; a table narrower than canvas_width grows to
  // it, so that every column of the canvas is tested. Allocates only when a table grows.
  void Reset(int32_t canvas_width);

  int32_t MaxColumns() const { return static_cast<int32_t>(max_row_.size()); }
  int32_t MinColumns() const { return static_cast<int32_t>(min_row_.size()); }

  // True when both tables have an entry for column. A column that is not covered lies outside
  // the canvas, and the plotter leaves such a point alone.
  bool Covers(int32_t column) const {
    return column >= 0 && column < MaxColumns() && column < MinColumns();
  }

  // The entries of a column below MaxColumns() / MinColumns().
  int32_t MaxRow(int32_t column) const { return max_row_[static_cast<std::size_t>(column)]; }
  int32_t MinRow(int32_t column) const { return min_row_[static_cast<std::size_t>(column)]; }

  // True when row lies outside the horizon of a covered column: below its max or above its min.
  bool IsVisible(int32_t column, int32_t row) const {
    return row > MaxRow(column) || row < MinRow(column);
  }

  // Widens the horizon of a covered column to take in row.
  void Record(int32_t column, int32_t row) {
    int32_t& max_row = max_row_[static_cast<std::size_t>(column)];
    int32_t& min_row = min_row_[static_cast<std::size_t>(column)];
    if (row > max_row) max_row = row;
    if (row < min_row) min_row = row;
  }

  // The same tables as the row pass of the lanes walks them: how many columns both cover, and
  // the entries themselves (valid until the next Reset).
  int32_t CoveredColumns() const { return std::min(MaxColumns(), MinColumns()); }
  int32_t* MaxRows() { return max_row_.data(); }
  int32_t* MinRows() { return min_row_.data(); }

  // The smallest rectangle that holds every pixel of a width x height canvas recorded since the
  // last Reset. The plotter records each pixel it sets, so none outside it was set: a recorded
  // row lies between its column's min and max entries.
  PixelRect Reached(int32_t width, int32_t height) const;

 private:
  int32_t least_max_columns_;
  int32_t least_min_columns_;
  std::vector<int32_t> max_row_;
  std::vector<int32_t> min_row_;
};

// The screen's or the page's reference size, divisor, scale, tables and canvas. The tilt of X
// follows from kind: -0.2 per unit on the screen, none on the page.
struct PlotTarget {
  DrawTarget kind = DrawTarget::Screen;
  int32_t reference_width = 0;  // screen: the main window's outer size; page: the page's
  int32_t reference_height = 0;
  float divisor = 0.0f;  // AspectDivisor, or PageAspect
  float scale = 0.0f;    // Grandezza, or PageScale (doubled by the plotter on the page)
  HorizonTables* tables = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace vorta
