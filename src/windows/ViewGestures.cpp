#include "windows/ViewGestures.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QWheelEvent>
#include <cmath>
#include <utility>

#include "services/ErrorGuard.h"
#include "settings/IniProfile.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/MainWindow.h"

namespace vorta {
namespace {

// While a command is under way, a step waiting to be drawn looks again this often.
constexpr int kBusyRetryMs = 10;
// One notch of a wheel, in the eighths of a degree that Qt reports.
constexpr long double kNotch = 120.0L;

ScreenPoint PointOf(QPointF position) { return {position.x(), position.y()}; }

// The keys of the view: Ctrl with an arrow, "+", "=", "-" or "0". The formula field keeps them.
bool IsViewKey(const QKeyEvent& event) {
  if (!(event.modifiers() & Qt::ControlModifier)) return false;
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
      return true;
    default:
      return false;
  }
}

}  // namespace

ViewGestures::ViewGestures(MainWindow& window) : window_(window) {
  settle_.setSingleShot(true);
  settle_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, [this] { Settle(); });
  wheel_pause_.setSingleShot(true);
  wheel_pause_.setInterval(kWheelPauseMs);
  connect(&wheel_pause_, &QTimer::timeout, this, [this] { End(); });

  window_.drawing_area->installEventFilter(this);
  window_.formula_field->installEventFilter(this);
  window_.installEventFilter(this);

  const auto size = [this] {
    const QSize reference = window_.ReferenceSize();
    return ScreenSize{reference.width(), reference.height()};
  };
  const auto move = [size](long double columns, long double rows) {
    return [size, columns, rows](const SurfaceView& view) {
      return Moved(view, size(), columns, rows);
    };
  };
  // From the keys the surface grows about its origin, so it stays where it is.
  const auto zoom = [size](long double factor) {
    return [size, factor](const SurfaceView& view) {
      return Zoomed(view, size(), factor, OriginOf(view, size()));
    };
  };
  const auto tilt = [](long double factor) {
    return [factor](const SurfaceView& view) { return Tilted(view, factor); };
  };
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Left), move(-kKeyMovePixels, 0));
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Right), move(kKeyMovePixels, 0));
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Up), move(0, -kKeyMovePixels));
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Down), move(0, kKeyMovePixels));
  // Up raises the far side: Y rises more per unit.
  AddKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), tilt(1.0L / kTiltStep));
  AddKey(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), tilt(kTiltStep));
  // "=" shares its key with "+" on many keyboards.
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Plus), zoom(kZoomStep));
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Equal), zoom(kZoomStep));
  AddKey(QKeySequence(Qt::CTRL | Qt::Key_Minus), zoom(1.0L / kZoomStep));
  AddKey(
      QKeySequence(Qt::CTRL | Qt::Key_0), [](const SurfaceView&) { return DefaultView(); }, false);
}

ViewGestures::~ViewGestures() = default;

void ViewGestures::AddKey(const QKeySequence& keys,
                          std::function<SurfaceView(const SurfaceView&)> step, bool needs_picture) {
  auto* shortcut = new QShortcut(keys, &window_);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this, step = std::move(step), needs_picture] {
    if (drag_ != Drag::kNone || window_.CommandRunning()) return;
    if (needs_picture && !Ready()) return;
    key_held_ = true;
    // Restoring draws an empty area too; a key held down draws it once.
    if (!needs_picture && !window_.picture->HasPicture()) draw_always_ = true;
    Aim(step(Latest()));
  });
}

bool ViewGestures::Ready() const {
  return window_.picture->HasPicture() && !window_.CommandRunning();
}

bool ViewGestures::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.drawing_area) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        return MouseEvent(*static_cast<QMouseEvent*>(event));
      case QEvent::Wheel:
        return WheelEvent(*static_cast<QWheelEvent*>(event));
      default:
        return false;
    }
  }
  if (watched == window_.formula_field && event->type() == QEvent::ShortcutOverride) {
    // The field's own: Ctrl with the arrows moves by words there.
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsViewKey(*key)) return false;
    key->accept();
    return true;
  }
  if (watched == &window_ && key_held_) {
    // A key of the view let go ends its gesture; so does the window losing the keys.
    const bool released =
        event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat();
    if (released || event->type() == QEvent::WindowDeactivate) {
      key_held_ = false;
      End();
    }
  }
  return false;
}

bool ViewGestures::MouseEvent(QMouseEvent& event) {
  const QPointF position = event.position();
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (event.button() != Qt::LeftButton || drag_ != Drag::kNone || key_held_ || !Ready()) {
        return false;
      }
      drag_ = event.modifiers() & Qt::ShiftModifier ? Drag::kTilt : Drag::kMove;
      press_at_ = position;
      press_view_ = Latest();
      press_seen_by_platform_ = QGuiApplication::mouseButtons() & Qt::LeftButton;
      window_.drawing_area->setCursor(drag_ == Drag::kMove ? Qt::ClosedHandCursor
                                                           : Qt::SizeVerCursor);
      return true;
    case QEvent::MouseMove:
      if (drag_ == Drag::kNone) return false;
      if (!(event.buttons() & Qt::LeftButton)) {
        // The release went by while a drawing held the window.
        drag_ = Drag::kNone;
        End();
        return false;
      }
      Aim(Dragged(position));
      return false;
    case QEvent::MouseButtonRelease:
      if (drag_ == Drag::kNone || event.button() != Qt::LeftButton) return false;
      Aim(Dragged(position));
      drag_ = Drag::kNone;
      End();
      return true;
    default:
      return false;
  }
}

bool ViewGestures::WheelEvent(QWheelEvent& event) {
  if (drag_ != Drag::kNone || key_held_) return true;
  if (!Ready()) return false;
  const QPoint angle = event.angleDelta();
  const long double notches = (angle.y() != 0 ? angle.y() : angle.x()) / kNotch;
  if (notches == 0) return true;
  const SurfaceView from = Latest();
  if (event.modifiers() & Qt::ShiftModifier) {
    // Forward raises the far side, as Ctrl+Shift+Up does.
    Aim(Tilted(from, std::pow(kTiltStep, -notches)));
  } else {
    const QSize reference = window_.ReferenceSize();
    Aim(Zoomed(from, {reference.width(), reference.height()}, std::pow(kZoomStep, notches),
               PointOf(event.position())));
  }
  wheel_pause_.start();
  return true;
}

SurfaceView ViewGestures::Dragged(QPointF position) const {
  const QPointF travel = position - press_at_;
  if (drag_ == Drag::kTilt) {
    // Up raises the far side.
    return Tilted(press_view_, std::pow(kTiltStep, travel.y() / kTiltDragPixels));
  }
  const QSize reference = window_.ReferenceSize();
  return Moved(press_view_, {reference.width(), reference.height()}, travel.x(), travel.y());
}

SurfaceView ViewGestures::Latest() const { return aimed_ ? *aimed_ : ViewOf(window_.Settings()); }

void ViewGestures::Aim(const SurfaceView& view) {
  aimed_ = view;
  if (!settle_.isActive()) settle_.start(0);
}

void ViewGestures::Settle() {
  if (window_.CommandRunning()) {
    // Its drawing ends first; input that came meanwhile was the drawing's to swallow.
    settle_.start(kBusyRetryMs);
    return;
  }
  if (aimed_) {
    const SurfaceView view = *aimed_;
    aimed_.reset();
    const bool always = std::exchange(draw_always_, false);
    const bool changed = view != ViewOf(window_.Settings());
    if (changed) unsaved_ = true;
    if (changed || always) {
      const bool drawn = window_.DrawView(view);
      if (!drawn || window_.Drawing().Interrupted) {
        // A refused or stopped drawing ends the gesture; what it set stays, and is stored.
        drag_ = Drag::kNone;
        key_held_ = false;
        aimed_.reset();
        ending_ = true;
      }
    }
    if (drag_ != Drag::kNone && press_seen_by_platform_ &&
        !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
      // The release went by while the drawing held the window: the view drawn is the last.
      drag_ = Drag::kNone;
      aimed_.reset();
      ending_ = true;
    }
    if (aimed_) {
      // Aimed at while the drawing let events through: drawn next, after the events waiting.
      settle_.start(0);
      return;
    }
  }
  if (drag_ == Drag::kNone) window_.drawing_area->unsetCursor();
  if (!ending_) return;
  ending_ = false;
  if (!unsaved_) return;
  RunGuarded(window_.Messages(), &window_, [this] {
    IniProfile ini(window_.SettingsFileName());
    StoreView(ini, ViewOf(window_.Settings()));
    unsaved_ = false;
  });
}

void ViewGestures::End() {
  wheel_pause_.stop();
  ending_ = true;
  Settle();
}

void ViewGestures::Store() { End(); }

void ViewGestures::ShowInitialView() {
  if (window_.CommandRunning()) return;
  aimed_ = DefaultView();
  draw_always_ = true;
  // Stored even when the view shown is already the default: the file may hold another.
  unsaved_ = true;
  End();
}

}  // namespace vorta
