/*
 * Draws points in order, each only where it leaves its column's recorded range, which it then
 * widens, so earlier points hide later ones.
 */
#include "plot/HorizonRun.h"

namespace vorta {

uint32_t DrawSettled(const HorizonRun& run, const int32_t* settled, const int32_t* columns,
                     const int32_t* rows, uint32_t i, uint32_t end) {
  for (; i < end; ++i) {
    if (settled[i] == 0) return i;
    const int32_t column = columns[i];
    const int32_t row = rows[i];
    // A negative column wraps to a huge unsigned value, so one comparison rejects both sides.
    if (static_cast<uint32_t>(column) >= run.covered) continue;
    int32_t& max_row = run.max_rows[column];
    int32_t& min_row = run.min_rows[column];
    if (row > max_row || row < min_row) {
      if (run.buffer != nullptr) {
        run.buffer->StoreArgb(column, row, run.argb);
      } else {
        run.canvas->SetPixel(column, row, run.colour);
      }
      if (row > max_row) max_row = row;
      // Not an else: while max_row is below min_row, one row moves both.
      if (row < min_row) min_row = row;
    }
  }
  return end;
}

}  // namespace vorta
