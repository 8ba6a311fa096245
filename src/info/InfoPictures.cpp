/*
 * Paints the dialog's pictures with vector shapes instead of loading image files. Each public
 * function passes Render a logical size, a pixel ratio and a drawing function; Render prepares a
 * transparent pixmap, and the drawing works in logical units whatever the ratio. Both larger
 * pictures start from DrawGlobe and paint over it, so the order of the calls decides what lies in
 * front.
 */
#include "info/InfoPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace vorta {
namespace {

const QColor kOcean(10, 47, 122);
const QColor kLand(46, 150, 60);
const QColor kLandShade(24, 96, 36);

// The ratio is set before the painter is opened, so that draw can use logical coordinates: for a
// size of 58 by 48 at ratio 2 it still draws in 58 by 48, onto 116 by 96 pixels.
QPixmap Render(QSize size, qreal device_pixel_ratio, const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(size * device_pixel_ratio);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  // A new pixmap's contents are undefined until filled; the transparent fill also lets the
  // dialog's face show around the shapes.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

// The continents, in a unit square over the globe's bounding box.
QPainterPath Continents() {
  QPainterPath land;
  // Two closed shapes, each last curve ending at its starting point. On the mail picture's globe,
  // 38 wide at (1, 6), this first point lands at (7.84, 14.36).
  land.moveTo(0.18, 0.22);
  land.cubicTo(0.30, 0.12, 0.46, 0.16, 0.44, 0.30);
  land.cubicTo(0.42, 0.40, 0.34, 0.42, 0.38, 0.54);
  land.cubicTo(0.42, 0.66, 0.36, 0.84, 0.30, 0.90);
  land.cubicTo(0.24, 0.78, 0.22, 0.64, 0.16, 0.56);
  land.cubicTo(0.08, 0.46, 0.06, 0.32, 0.18, 0.22);
  land.closeSubpath();
  land.moveTo(0.56, 0.14);
  land.cubicTo(0.70, 0.08, 0.88, 0.18, 0.92, 0.32);
  land.cubicTo(0.86, 0.40, 0.76, 0.36, 0.72, 0.46);
  land.cubicTo(0.80, 0.56, 0.74, 0.74, 0.64, 0.80);
  land.cubicTo(0.58, 0.66, 0.52, 0.52, 0.58, 0.42);
  land.cubicTo(0.52, 0.34, 0.50, 0.22, 0.56, 0.14);
  land.closeSubpath();
  return land;
}

// The box must be square, because the radius comes from its width alone.
void DrawGlobe(QPainter& painter, const QRectF& box) {
  const QPointF centre = box.center();
  const qreal radius = box.width() / 2;
  // The light spot sits up and left of the centre. The far rim is about 1.5 radii from it, beyond
  // the gradient's end at 1.35, and so is plain kOcean.
  QRadialGradient sea(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.35);
  sea.setColorAt(0.0, QColor(190, 232, 255));
  sea.setColorAt(0.45, QColor(61, 143, 224));
  sea.setColorAt(1.0, kOcean);
  QPainterPath body;
  body.addEllipse(box);
  painter.fillPath(body, sea);

  painter.save();
  // Keeps land and grid lines inside the disc; the restore below lifts the clip before the rim is
  // drawn.
  painter.setClipPath(body);
  QTransform to_box;
  // The later call acts on the points first: they are scaled to the box's size and then moved to
  // its corner.
  to_box.translate(box.x(), box.y());
  to_box.scale(box.width(), box.height());
  QLinearGradient green(box.topLeft(), box.bottomRight());
  green.setColorAt(0.0, kLand.lighter(130));
  green.setColorAt(1.0, kLandShade);
  painter.fillPath(to_box.map(Continents()), green);

  // Meridians and parallels, faint over sea and land.
  painter.setPen(QPen(QColor(255, 255, 255, 110), radius / 18));
  painter.setBrush(Qt::NoBrush);
  // Each ellipse supplies a meridian on both sides, so with the straight line there are five.
  for (qreal across : {0.4, 0.8}) {
    painter.drawEllipse(centre, radius * across, radius);
  }
  painter.drawLine(QPointF(centre.x(), box.top()), QPointF(centre.x(), box.bottom()));
  for (qreal height : {-0.5, 0.0, 0.5}) {
    const qreal y = centre.y() + radius * height;
    // Half the disc's width at this height: with radius 19, the parallels at 0.5 reach 16.45 to
    // either side.
    const qreal half = radius * std::sqrt(1.0 - height * height);
    painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
  }
  painter.restore();

  painter.setPen(QPen(kOcean.darker(130), 1.0));
  painter.setBrush(Qt::NoBrush);
  // Drawn half a unit inside the box, the one-unit stroke ends exactly at the box's edge instead
  // of spilling over it.
  painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

// An envelope of the given size centred on centre, turned by angle degrees.
void DrawEnvelope(QPainter& painter, QPointF centre, QSizeF size, qreal angle) {
  painter.save();
  // Moving the origin before rotating makes the envelope turn about its own centre. Positive
  // angles turn clockwise, as y runs downwards.
  painter.translate(centre);
  painter.rotate(angle);
  const QRectF paper(-size.width() / 2, -size.height() / 2, size.width(), size.height());
  QLinearGradient white(paper.topLeft(), paper.bottomLeft());
  white.setColorAt(0.0, QColor(255, 255, 255));
  white.setColorAt(1.0, QColor(222, 222, 214));
  painter.setPen(QPen(QColor(70, 70, 70), 1.0));
  painter.setBrush(white);
  painter.drawRect(paper);
  // The flap.
  painter.drawPolyline(QPolygonF(
      {paper.topLeft(), QPointF(0, paper.top() + paper.height() * 0.6), paper.topRight()}));
  // The stamp.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 30, 30));
  // The stamp keeps its 4 by 4 size and 2-unit margins whatever the envelope's size.
  painter.drawRect(QRectF(paper.right() - 6, paper.top() + 2, 4, 4));
  painter.restore();
}

void DrawTick(QPainter& painter, QPointF offset, const QColor& colour, qreal width) {
  const QPolygonF tick(
      {QPointF(2.5, 8.5) + offset, QPointF(6.5, 12.5) + offset, QPointF(13.5, 3.5) + offset});
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(tick);
}

}  // namespace

QPixmap MailPicture(qreal device_pixel_ratio) {
  return Render(kMailPictureSize, device_pixel_ratio, [](QPainter& painter) {
    // The globe comes first so that the envelopes cover its right side.
    DrawGlobe(painter, QRectF(1, 6, 38, 38));
    DrawEnvelope(painter, QPointF(40, 14), QSizeF(26, 17), -10);
    DrawEnvelope(painter, QPointF(43, 34), QSizeF(24, 16), 8);
  });
}

QPixmap WebPicture(qreal device_pixel_ratio) {
  return Render(kWebPictureSize, device_pixel_ratio, [](QPainter& painter) {
    const QRectF box(2, 2, 44, 44);
    DrawGlobe(painter, box);
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setBold(true);
    font.setPixelSize(15);
    QPainterPath letters;
    letters.addText(0, 0, font, QStringLiteral("WWW"));
    const QRectF bounds = letters.boundingRect();
    // The text was laid out from a baseline at (0, 0); centring its real bounds avoids relying on
    // the metrics of whichever font was found.
    letters.translate(box.center() - bounds.center());
    painter.setPen(QPen(QColor(70, 40, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letters);
    // Filling after the stroke covers its inner half, which leaves an outline one unit wide around
    // full-width letters.
    painter.fillPath(letters, QColor(255, 214, 64));
  });
}

QIcon OkGlyph(qreal device_pixel_ratio) {
  QIcon glyph;
  glyph.addPixmap(Render(kOkGlyphSize, device_pixel_ratio,
                         [](QPainter& painter) {
                           // The narrower light tick on top leaves a dark edge of 0.8 on each
                           // side.
                           DrawTick(painter, QPointF(), QColor(0, 80, 0), 3.6);
                           DrawTick(painter, QPointF(), QColor(40, 190, 40), 2.0);
                         }),
                  QIcon::Normal);
  glyph.addPixmap(Render(kOkGlyphSize, device_pixel_ratio,
                         [](QPainter& painter) {
                           // The white copy goes first, so that the grey tick covers it except
                           // along the lower right.
                           DrawTick(painter, QPointF(1, 1), Qt::white, 2.4);
                           DrawTick(painter, QPointF(), QColor(128, 128, 128), 2.4);
                         }),
                  QIcon::Disabled);
  return glyph;
}

}  // namespace vorta
