/*
 * Evaluates Z at the current X and Y, projects it to a pixel and plots that pixel against its
 * column's horizon. Whatever can throw runs before the first pixel, table or counter write.
 */
#include "plot/PlotPoint.h"

#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/EvalFormula.h"

namespace vorta {

void PlotPoint(const PlotSettings& settings, PlotTarget& target, FormulaSource source,
               uint32_t colour, DrawingState& state) {
  PointState& point = state.point;
  if (source == FormulaSource::Builtin) {
    EvalBuiltin(settings.FunMem, point);
  } else {
    EvalFormula(state.formula, point);
  }

  const bool screen = target.kind == DrawTarget::Screen;
  const float tilt = screen ? StoreFloat(point.CurX * kScreenTilt) : 0.0f;

  // Which failure a zero divisor or a sum outside int32 raises first depends on this order.
  const long double y = point.CurY;
  const long double scale = target.scale;
  const long double page_factor = screen ? 1.0L : 2.0L;
  const long double origin_column = Divide(target.reference_width, settings.PosizioneX);
  const long double across_y = Divide(y, target.divisor);
  // With width 800, PosizioneX 2, X 1, Y 0 and scale 100, the column is 500 on the screen and 600
  // on the page.
  const int32_t column =
      RoundToInt32(ProjectedColumn(origin_column, point.CurX, across_y, scale, page_factor));
  const long double origin_row = Divide(target.reference_height, settings.PosizioneY);
  const long double up_y = Divide(y, settings.Prospettiva);
  const int32_t row =
      RoundToInt32(ProjectedRow(origin_row, point.CurZ, tilt, up_y, scale, page_factor));

  HorizonTables& tables = *target.tables;
  // Covers must come first, since IsVisible indexes the tables unchecked.
  if (tables.Covers(column) && tables.IsVisible(column, row)) {
    target.canvas->SetPixel(column, row, colour);
    // Both horizon tests are strict, so once recorded, the same pixel counts as hidden until the
    // next Reset.
    tables.Record(column, row);
  }
  if (screen) {
    // A 32-bit count that wraps rather than overflowing.
    state.PointCount = static_cast<int32_t>(static_cast<uint32_t>(state.PointCount) + 1u);
  }
}

}  // namespace vorta
