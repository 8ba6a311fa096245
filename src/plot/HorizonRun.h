// The horizon for a run of points whose pixels are known: HorizonTables' Covers, IsVisible and
// Record on the entries themselves, and the pixel, as FastPlotPoint draws one point.
#pragma once

#include <cstdint>

#include "plot/Canvas.h"
#include "plot/PlotTarget.h"

namespace vorta {

struct HorizonRun {
  uint32_t covered;  // both tables' columns
  int32_t* max_rows;
  int32_t* min_rows;
  PixelBufferCanvas* buffer;  // or else canvas
  Canvas* canvas;
  uint32_t argb;  // the colour as the buffer stores it
  uint32_t colour;

  HorizonRun(HorizonTables& tables, Canvas& target_canvas, PixelBufferCanvas* pixel_buffer,
             uint32_t drawn_colour)
      : covered(static_cast<uint32_t>(tables.CoveredColumns())),
        max_rows(tables.MaxRows()),
        min_rows(tables.MinRows()),
        buffer(pixel_buffer),
        canvas(&target_canvas),
        argb(pixel_buffer != nullptr ? pixel_buffer->ArgbOf(drawn_colour) : 0),
        colour(drawn_colour) {}
};

// Draws places [i, end) while settled holds for them; returns the first one where it does not,
// or end. Out of line, so that its few values stay in registers.
uint32_t DrawSettled(const HorizonRun& run, const int32_t* settled, const int32_t* columns,
                     const int32_t* rows, uint32_t i, uint32_t end);

}  // namespace vorta
