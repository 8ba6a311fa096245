// Moving, zooming and tilting the surface live: the left button drags the origin (with Shift it
// tilts), the wheel zooms about the pointer (with Shift it tilts), and Ctrl with the arrows, "+",
// "-" and "0" does the same from the keys. Each step is drawn once the drawings before it have
// ended, the pointer's latest place only; when the gesture ends the view keys that changed are
// stored.
#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <optional>

#include "plot/ViewChange.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace vorta {

class MainWindow;

// A wheel that rests this long has ended its gesture.
inline constexpr int kWheelPauseMs = 400;
// Ctrl with an arrow moves the surface by this many pixels.
inline constexpr int kKeyMovePixels = 10;

class ViewGestures final : public QObject {
 public:
  // Watches window's drawing area, formula field and keys; lives no longer than the window.
  explicit ViewGestures(MainWindow& window);
  ~ViewGestures() override;

  // Stores the view shown when a gesture changed it and it is not in the settings file yet. A
  // failing write is shown as any other, the view stays as it is on the screen, and the next
  // store tries again.
  void Store();
  // The four defaults, drawn and stored at once.
  void ShowInitialView();
  // True from a gesture's first change of the view until it is stored.
  bool Unsaved() const { return unsaved_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Drag { kNone, kMove, kTilt };

  bool MouseEvent(QMouseEvent& event);
  bool WheelEvent(QWheelEvent& event);
  void AddKey(const QKeySequence& keys, std::function<SurfaceView(const SurfaceView&)> step,
              bool needs_picture = true);
  // The view a drag to position gives, from the view at the press.
  SurfaceView Dragged(QPointF position) const;
  // The view the next step starts from: the one waiting to be drawn, else the one shown.
  SurfaceView Latest() const;
  // Makes view the one to draw next, once the drawings before it have ended.
  void Aim(const SurfaceView& view);
  // Draws the view aimed at, unless a command is under way (then it tries again afterwards);
  // stores the view once a gesture has ended and nothing waits to be drawn.
  void Settle();
  // The gesture has ended: what it aimed at is drawn, then stored.
  void End();
  bool Ready() const;

  MainWindow& window_;
  Drag drag_ = Drag::kNone;
  QPointF press_at_;
  SurfaceView press_view_;
  // The platform's button state follows this drag (a real pointer's does): a release that a long
  // drawing swallowed is noticed from it.
  bool press_seen_by_platform_ = false;
  bool key_held_ = false;
  std::optional<SurfaceView> aimed_;
  bool draw_always_ = false;  // the aimed view is drawn even when it is the one shown
  bool ending_ = false;
  bool unsaved_ = false;
  QTimer settle_;
  QTimer wheel_pause_;
};

}  // namespace vorta
