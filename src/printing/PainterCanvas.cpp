#include "printing/PainterCanvas.h"

namespace vorta {

PainterCanvas::PainterCanvas(QPainter& painter, int32_t width, int32_t height,
                             const SystemColourTable& system_colours)
    : painter_(painter), width_(width), height_(height), system_colours_(system_colours) {}

void PainterCanvas::SetPixel(int32_t column, int32_t row, uint32_t colour) {
  if (column < 0 || row < 0 || column >= width_ || row >= height_) return;
  // A filled square, not a point: a pen's point is drawn around the coordinate and can spread
  // over two pixels, a 1 x 1 rectangle covers exactly one.
  painter_.fillRect(QRect(column, row, 1, 1), QColor::fromRgb(ToArgb(colour, system_colours_)));
}

}  // namespace vorta
