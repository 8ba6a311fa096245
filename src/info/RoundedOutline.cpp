/*
 * Builds the outline as a stack of rectangles: inset gives the pixels cut from each side of a row,
 * and neighbouring rows with the same inset merge into one band. An empty size gives an empty
 * region, and a zero ellipse a plain rectangle.
 */
#include "info/RoundedOutline.h"

#include <QRect>
#include <algorithm>
#include <cmath>

namespace vorta {

QRegion RoundedOutline(QSize size, int ellipse_width, int ellipse_height) {
  const int width = size.width();
  const int height = size.height();
  if (width <= 0 || height <= 0) return QRegion();
  const double a = std::clamp(ellipse_width, 0, width) / 2.0;
  const double b = std::clamp(ellipse_height, 0, height) / 2.0;
  if (a <= 0.0 || b <= 0.0) return QRegion(0, 0, width, height);

  // How far the corner ellipse cuts into row y, from the nearer of the top and bottom edges.
  const auto inset = [&](int y) {
    const double from_edge = std::min(y, height - 1 - y) + 0.5;
    if (from_edge >= b) return 0;
    const double dy = (b - from_edge) / b;
    const double half_chord = a * std::sqrt(1.0 - dy * dy);
    // With a 30 by 30 ellipse, row 0 gives 15 - 3.84 - 0.5 = 10.66, so 11 pixels go from each
    // side.
    return static_cast<int>(std::ceil(a - half_chord - 0.5));
  };

  QRegion outline;
  int band_top = 0;
  int band_inset = inset(0);
  for (int y = 1; y <= height; ++y) {
    // No inset is negative, so -1 past the last row always closes the final band.
    const int current = y < height ? inset(y) : -1;
    if (current == band_inset) continue;
    outline += QRect(band_inset, band_top, width - 2 * band_inset, y - band_top);
    band_top = y;
    band_inset = current;
  }
  return outline;
}

}  // namespace vorta
