// Draws the program's icon: a wire-mesh surface of the program's own catalogue, seen in the
// program's own oblique projection, hidden lines removed by drawing the faces far to near.
// Writes the hicolor icon theme's files for the program:
//   vorta_make_icon <directory> <icon name>
//     <directory>/scalable/apps/<icon name>.svg
//     <directory>/48x48/apps/<icon name>.png
//     <directory>/256x256/apps/<icon name>.png
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "formula/BuiltinCatalogue.h"

namespace vorta {
namespace {

// Everything is laid out on a 256-unit square.
constexpr double kUnits = 256.0;
// [17] Z = Sin(X*2)+Sin(Y): waves across, a swell along.
constexpr uint8_t kSurface = 16;
// The program's projection: Y runs across by 1/1.33 and up by 1/2 per unit, X sinks 0.2 per unit.
constexpr double kAcross = 1.0 / 1.33;
constexpr double kUp = 1.0 / 2.0;
constexpr double kTilt = -0.2;

const QColor kLine(2, 48, 71);
const QColor kPerimeter(214, 40, 40);
const QColor kTopSide(142, 202, 230);
const QColor kUnderSide(255, 183, 3);
const QColor kPaperColour(232, 237, 242);
const QColor kPaperEdge(107, 122, 137);
const QRectF kPaper(16, 16, 224, 224);
constexpr double kPaperRadius = 44;
constexpr double kPaperEdgeWidth = 4;
// The mesh fits this square, centred on the paper.
const QRectF kMeshBox(38, 38, 180, 180);

// How much mesh a size can show: cells per side and line widths in units.
struct Detail {
  int cells;
  double line;
  double perimeter;
};
constexpr Detail kFine{14, 2.4, 4.5};
constexpr Detail kCoarse{6, 4.5, 8.0};

struct Point3 {
  double x, y, z;
};

struct Face {
  QPolygonF
      corners;  // on the 256-unit square, in mesh order (x, y), (x+1, y), (x+1, y+1), (x, y+1)
  QColor fill;
  std::array<bool, 4> perimeter_edges;  // edge i runs from corner i to corner i+1
  double depth;                         // larger is farther
};

double SurfaceZ(double x, double y) {
  PointState point;
  point.CurX = static_cast<float>(x);
  point.CurY = static_cast<float>(y);
  EvalBuiltin(kSurface, point);
  return point.CurZ;
}

QPointF Project(const Point3& p) {
  return QPointF(p.x + p.y * kAcross, -(p.z + kTilt * p.x + p.y * kUp));
}

// Lighter where a face turns to the light, the top side blue, the underside amber.
QColor Shade(const Point3& a, const Point3& b, const Point3& d) {
  const Point3 u{b.x - a.x, b.y - a.y, b.z - a.z};
  const Point3 v{d.x - a.x, d.y - a.y, d.z - a.z};
  Point3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  n = {n.x / length, n.y / length, n.z / length};
  // Towards the viewer: against the direction along which points fall on one pixel.
  const Point3 viewer{kAcross, -1.0, -kTilt * kAcross + kUp};
  const bool top = n.x * viewer.x + n.y * viewer.y + n.z * viewer.z > 0;
  const Point3 light{-0.35, -0.45, 0.82};
  const double lit = std::abs(n.x * light.x + n.y * light.y + n.z * light.z);
  const QColor base = top ? kTopSide : kUnderSide;
  const double factor = 0.55 + 0.45 * lit;
  return QColor::fromRgbF(static_cast<float>(base.redF() * factor),
                          static_cast<float>(base.greenF() * factor),
                          static_cast<float>(base.blueF() * factor));
}

std::vector<Face> Mesh(const Detail& detail) {
  const int n = detail.cells;
  std::vector<Point3> grid;
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const double x = -2.0 + 4.0 * i / n;
      const double y = -2.0 + 4.0 * j / n;
      grid.push_back({x, y, SurfaceZ(x, y)});
    }
  }
  const auto at = [&](int i, int j) {
    return grid[static_cast<std::size_t>(j) * static_cast<std::size_t>(n + 1) +
                static_cast<std::size_t>(i)];
  };

  QRectF bounds;
  for (const Point3& p : grid) bounds |= QRectF(Project(p), QSizeF(1e-9, 1e-9));
  const double scale =
      std::min(kMeshBox.width() / bounds.width(), kMeshBox.height() / bounds.height());
  const QPointF shift = kMeshBox.center() - bounds.center() * scale;

  std::vector<Face> faces;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const std::array<Point3, 4> c{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      Face face;
      for (const Point3& p : c) face.corners << Project(p) * scale + shift;
      face.fill = Shade(c[0], c[1], c[3]);
      face.perimeter_edges = {j == 0, i == n - 1, j == n - 1, i == 0};
      face.depth = (c[0].y + c[2].y) / 2;
      faces.push_back(face);
    }
  }
  // Points that share a pixel differ only in Y, the farther one larger: far faces go first.
  std::stable_sort(faces.begin(), faces.end(),
                   [](const Face& a, const Face& b) { return a.depth > b.depth; });
  return faces;
}

QString Number(double value) { return QString::number(value, 'f', 2); }

QString PathData(const QPolygonF& corners) {
  QString d;
  for (int k = 0; k < corners.size(); ++k) {
    d += (k == 0 ? QStringLiteral("M") : QStringLiteral(" L")) + Number(corners[k].x()) +
         QLatin1Char(' ') + Number(corners[k].y());
  }
  return d + QStringLiteral(" Z");
}

QString EdgeData(const QPolygonF& corners, int edge) {
  const QPointF a = corners[edge];
  const QPointF b = corners[(edge + 1) % 4];
  return QStringLiteral("M") + Number(a.x()) + QLatin1Char(' ') + Number(a.y()) +
         QStringLiteral(" L") + Number(b.x()) + QLatin1Char(' ') + Number(b.y());
}

QString Svg() {
  QString out;
  QTextStream svg(&out);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
         "viewBox=\"0 0 256 256\">\n"
      << "  <title>Vorta</title>\n"
      << "  <rect x=\"" << Number(kPaper.x()) << "\" y=\"" << Number(kPaper.y()) << "\" width=\""
      << Number(kPaper.width()) << "\" height=\"" << Number(kPaper.height()) << "\" rx=\""
      << Number(kPaperRadius) << "\" fill=\"" << kPaperColour.name() << "\" stroke=\""
      << kPaperEdge.name() << "\" stroke-width=\"" << Number(kPaperEdgeWidth) << "\"/>\n"
      << "  <g stroke-linejoin=\"round\" stroke-linecap=\"round\">\n";
  for (const Face& face : Mesh(kFine)) {
    svg << "    <path d=\"" << PathData(face.corners) << "\" fill=\"" << face.fill.name()
        << "\" stroke=\"" << kLine.name() << "\" stroke-width=\"" << Number(kFine.line) << "\"/>\n";
    for (int edge = 0; edge < 4; ++edge) {
      if (!face.perimeter_edges[edge]) continue;
      svg << "    <path d=\"" << EdgeData(face.corners, edge) << "\" fill=\"none\" stroke=\""
          << kPerimeter.name() << "\" stroke-width=\"" << Number(kFine.perimeter) << "\"/>\n";
    }
  }
  svg << "  </g>\n</svg>\n";
  return out;
}

QImage Png(int pixels, const Detail& detail) {
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(pixels / kUnits, pixels / kUnits);
  painter.setPen(QPen(kPaperEdge, kPaperEdgeWidth));
  painter.setBrush(kPaperColour);
  painter.drawRoundedRect(kPaper, kPaperRadius, kPaperRadius);
  for (const Face& face : Mesh(detail)) {
    painter.setPen(QPen(kLine, detail.line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(face.fill);
    painter.drawPolygon(face.corners);
    painter.setPen(QPen(kPerimeter, detail.perimeter, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int edge = 0; edge < 4; ++edge) {
      if (face.perimeter_edges[edge]) {
        painter.drawLine(face.corners[edge], face.corners[(edge + 1) % 4]);
      }
    }
  }
  return image;
}

bool Write(const QString& path, const QByteArray& bytes) {
  if (!QDir().mkpath(QFileInfo(path).path())) return false;
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WritePng(const QString& path, const QImage& image) {
  return QDir().mkpath(QFileInfo(path).path()) && image.save(path, "PNG");
}

}  // namespace
}  // namespace vorta

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <directory> <icon name>\n", argv[0]);
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  const bool written =
      vorta::Write(dir + "/scalable/apps/" + name + ".svg", vorta::Svg().toUtf8()) &&
      vorta::WritePng(dir + "/48x48/apps/" + name + ".png", vorta::Png(48, vorta::kCoarse)) &&
      vorta::WritePng(dir + "/256x256/apps/" + name + ".png", vorta::Png(256, vorta::kFine));
  if (!written) {
    std::fprintf(stderr, "%s: cannot write the icon files under %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
