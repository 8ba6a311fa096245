#include "info/GlyphButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace vorta {
namespace {

// Between the glyph and the caption.
constexpr int kSpacing = 4;

}  // namespace

GlyphButton::GlyphButton(const QString& caption, const QIcon& glyph, QSize glyph_size, int margin,
                         QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph), glyph_size_(glyph_size), margin_(margin) {
  setIcon(glyph);
  setIconSize(glyph_size);
}

QRect GlyphButton::GlyphRect() const {
  return QRect(QPoint(margin_, (height() - glyph_size_.height()) / 2), glyph_size_);
}

QRect GlyphButton::CaptionRect() const {
  const int left = GlyphRect().right() + 1 + kSpacing;
  return QRect(left, 0, width() - left - margin_ / 2, height());
}

void GlyphButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QPoint shift =
      isDown() ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                        style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
               : QPoint();
  // The style draws the button as it draws any other, bevel and focus included, without its
  // label: the glyph and the caption stand where this button puts them, not centred together.
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  glyph_.paint(&painter, GlyphRect().translated(shift), Qt::AlignCenter, mode);
  painter.drawItemText(CaptionRect().translated(shift), Qt::AlignCenter | Qt::TextShowMnemonic,
                       palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace vorta
