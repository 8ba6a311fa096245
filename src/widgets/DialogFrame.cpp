#include "widgets/DialogFrame.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace vorta {
namespace {

// The frame's widths on each side, once the window manager has framed window.
std::optional<QMargins> KnownFrame(const QWidget& window) {
  // Asked of the window itself: the widget keeps the frame it learnt at its last move or resize,
  // which may predate the window manager's frame. While the window is being mapped, the frame
  // may still be a placeholder smaller than the window (negative margins).
  const QWindow* handle = window.windowHandle();
  if (handle == nullptr) return std::nullopt;
  const QMargins margins = handle->frameMargins();
  if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
    return std::nullopt;
  }
  if (margins.isNull()) return std::nullopt;
  return margins;
}

// Puts the client area where a frame of the given widths around it lies in the middle of the
// screen's free area. The client's own place is asked for, which holds before and after the
// window manager frames the window.
void PlaceCentred(QWidget& window, const QMargins& frame) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QSize outer = window.size().grownBy(frame);
  const QPoint client(free.x() + (free.width() - outer.width()) / 2 + frame.left(),
                      free.y() + (free.height() - outer.height()) / 2 + frame.top());
  if (window.geometry().topLeft() != client) window.setGeometry(QRect(client, window.size()));
}

// Centres its window again once the window manager's frame is known, then goes.
class FrameWatch final : public QObject {
 public:
  explicit FrameWatch(QWidget& window) : QObject(&window), window_(window) {
    clock_.start();
    window.windowHandle()->installEventFilter(this);
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // A window manager frames a window before it maps it: by the first exposure the frame is
    // usually known.
    if (event->type() == QEvent::Expose) Look();
    return false;
  }

 private:
  void Look() {
    const std::optional<QMargins> frame = KnownFrame(window_);
    if (!frame && clock_.elapsed() < 2000) return;
    timer_.stop();
    if (frame) PlaceCentred(window_, *frame);
    deleteLater();
  }

  QWidget& window_;
  QTimer timer_;
  QElapsedTimer clock_;
};

}  // namespace

void SetUpDialog(QDialog& dialog, const QString& caption, QSize client_size) {
  dialog.setWindowTitle(caption);
  QFont font = dialog.font();
  font.setPixelSize(11);
  dialog.setFont(font);
  dialog.setFixedSize(client_size);
  // A title and a close box only: no minimising or maximising a fixed dialog.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  dialog.setModal(true);
}

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QSize outer = window.frameGeometry().size();
  window.move(free.x() + (free.width() - outer.width()) / 2,
              free.y() + (free.height() - outer.height()) / 2);
}

std::optional<QSize> FrameExtent(const QWidget& window) {
  const std::optional<QMargins> frame = KnownFrame(window);
  if (!frame) return std::nullopt;
  return QSize(frame->left() + frame->right(), frame->top() + frame->bottom());
}

void CentreWhenFramed(QWidget& window) {
  if (const std::optional<QMargins> frame = KnownFrame(window)) {
    PlaceCentred(window, *frame);
    return;
  }
  // A window that draws its own frame has none to wait for.
  if (window.windowFlags() & Qt::FramelessWindowHint || window.windowHandle() == nullptr) {
    PlaceCentred(window, QMargins());
    return;
  }
  const QWidget* opener =
      window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
  PlaceCentred(window, opener != nullptr ? KnownFrame(*opener).value_or(QMargins()) : QMargins());
  new FrameWatch(window);
}

bool FirstShowing(const QShowEvent& event, bool& shown) {
  if (shown || event.spontaneous()) return false;
  shown = true;
  return true;
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  for (auto pair = order.begin(); pair + 1 < order.end(); ++pair) {
    QWidget::setTabOrder(pair[0], pair[1]);
  }
}

QFont FixedPitchFont(int pixel_size, bool bold) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(pixel_size);
  font.setBold(bold);
  return font;
}

QStringList ClassicSansFamilies() {
  return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
          QStringLiteral("Helvetica")};
}

QGroupBox* MakeGroupBox(const QString& caption, QRect place, QWidget* parent) {
  auto* box = new QGroupBox(caption, parent);
  box->setGeometry(place);
  SetTextColour(*box, Qt::blue);
  return box;
}

QLabel* MakeLabel(const QString& text, const QFont& font, const QColor& colour, QPoint at,
                  QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  SetTextColour(*label, colour);
  label->move(at);
  label->adjustSize();
  return label;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, colour);
  widget.setPalette(palette);
}

}  // namespace vorta
