// A printer page (or any paint device) as a canvas: each point one device pixel.
#pragma once

#include <QPainter>

#include "plot/Canvas.h"

namespace vorta {

class PainterCanvas final : public Canvas {
 public:
  // Paints with painter, which must be active on a device of width x height pixels and outlive
  // the canvas.
  PainterCanvas(QPainter& painter, int32_t width, int32_t height,
                const SystemColourTable& system_colours);
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  // Fills the one device pixel (column, row); outside the page nothing is painted.
  void SetPixel(int32_t column, int32_t row, uint32_t colour) override;

 private:
  QPainter& painter_;
  int32_t width_;
  int32_t height_;
  SystemColourTable system_colours_;
};

}  // namespace vorta
