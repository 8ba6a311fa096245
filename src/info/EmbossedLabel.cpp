#include "info/EmbossedLabel.h"

#include <QPainter>

#include "services/SystemColours.h"

namespace vorta {
namespace {

constexpr uint32_t kButtonHighlight = 0x80000014u;

}  // namespace

EmbossedLabel::EmbossedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void EmbossedLabel::paintEvent(QPaintEvent* event) {
  if (isEnabled()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  const QRect area = contentsRect();
  const int flags = static_cast<int>(alignment()) | Qt::TextSingleLine;
  painter.setPen(ToQColor(kButtonHighlight, palette()));
  painter.drawText(area.translated(1, 1), flags, text());
  // The shadow of whatever face the label stands on (grey on silver), so that it reads on any.
  painter.setPen(palette().color(QPalette::Window).darker(150));
  painter.drawText(area, flags, text());
}

}  // namespace vorta
