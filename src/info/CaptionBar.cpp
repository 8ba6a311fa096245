#include "info/CaptionBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWindow>

namespace vorta {
namespace {

constexpr int kCloseBoxWidth = 16;
constexpr int kCloseBoxHeight = 14;
// The close box keeps clear of a rounded corner.
constexpr int kCloseBoxRightMargin = 6;

}  // namespace

CaptionBar::CaptionBar(QWidget* parent) : QWidget(parent), close_box_(new QToolButton(this)) {
  close_box_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_box_->setFixedSize(kCloseBoxWidth, kCloseBoxHeight);
  close_box_->setFocusPolicy(Qt::NoFocus);
  close_box_->setAccessibleName(QStringLiteral("Chiudi"));
  connect(close_box_, &QToolButton::clicked, this, [this] { window()->close(); });
}

void CaptionBar::resizeEvent(QResizeEvent* /*event*/) {
  close_box_->move(width() - kCloseBoxWidth - kCloseBoxRightMargin,
                   (height() - kCloseBoxHeight) / 2);
}

void CaptionBar::changeEvent(QEvent* event) {
  // The caption colour follows the window's activation.
  if (event->type() == QEvent::ActivationChange) update();
  QWidget::changeEvent(event);
}

void CaptionBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const bool active = window()->isActiveWindow();
  const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
  painter.fillRect(rect(), palette().color(group, QPalette::Highlight));
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(palette().color(group, QPalette::HighlightedText));
  const QRect text_area(2, 0, close_box_->x() - 4, height());
  // The title keeps its leading blanks: they are its indent.
  painter.drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   window()->windowTitle());
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  QWindow* handle = window()->windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  dragging_ = true;
  drag_start_ = event->globalPosition().toPoint();
  window_start_ = window()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  window()->move(window_start_ + event->globalPosition().toPoint() - drag_start_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace vorta
