#include "info/CaptionBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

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
  // Moved by hand, never by the window manager's own move (QWindow::startSystemMove): under X
  // that move takes the pointer from where it is once the manager gets the request, and with the
  // pointer already moving it placed the window at about twice its own position.
  dragging_ = true;
  drag_start_ = event->globalPosition().toPoint();
  // Where the window is, as the press itself says (the server's screen and window coordinates of
  // one moment): what the widget holds may still be an older place shortly after the window
  // came up, until the window manager's word on it has arrived.
  window_start_ = drag_start_ - mapTo(window(), event->position().toPoint());
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // The pointer's travel since the press, in screen coordinates, which each move event carries
  // as the server saw it: a move that comes before the window has got to its last place still
  // puts it where the pointer says.
  window()->move(window_start_ + event->globalPosition().toPoint() - drag_start_);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace vorta
