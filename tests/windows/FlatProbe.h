// A sparse drawing of the plane Z = 0 in which single points can be found by their pixels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace vorta::test {

// The settings file of the probe, at the given scale. Rows lie 2 apart, so the first inner row
// is Y = 0; its surface points (green) are X = -1, 0 and 1 alone (SpazioX 1, no dense rows). The
// only other surface points lie in the row Y = 2, higher on the screen.
inline QStringList FlatProbeSettings(const QString& grandezza) {
  return {QStringLiteral("[OPZIONI]"),      QStringLiteral("Colore Superficie=65280"),
          QStringLiteral("SpazioX=1"),      QStringLiteral("SpazioY=-1"),
          QStringLiteral("DefinizioneY=2"), QStringLiteral("Grandezza=") + grandezza,
          QStringLiteral("[FUNZIONI]"),     QStringLiteral("FunMemForm= Z = 0"),
          QStringLiteral("Memoria=0")};
}

// Where the points X = -1, 0 and 1 of the row Y = 0 (Z = 0) fell.
struct FlatProbePoints {
  QPoint minus_one;
  QPoint origin;
  QPoint x_one;
};

// The three lowest green pixels of the picture: the tilt of X puts X = 1 lowest.
inline std::optional<FlatProbePoints> FindFlatProbePoints(const QImage& picture) {
  std::vector<QPoint> green;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if ((picture.pixel(x, y) | 0xFF000000u) == qRgb(0, 255, 0)) green.emplace_back(x, y);
    }
  }
  if (green.size() < 3) return std::nullopt;
  std::sort(green.begin(), green.end(),
            [](const QPoint& a, const QPoint& b) { return a.y() > b.y(); });
  return FlatProbePoints{green[2], green[1], green[0]};
}

}  // namespace vorta::test
