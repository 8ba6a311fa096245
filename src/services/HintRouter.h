// Hints in the status bar, never as tool tips: the hint of the control under the pointer (or of
// its nearest container that has one), or of the highlighted menu item, from every window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vorta {

class HintRouter : public QObject {
 public:
  // on_hint_changed runs only when the hint text changes. Installs itself on the application.
  explicit HintRouter(std::function<void(const QString&)> on_hint_changed,
                      QObject* parent = nullptr);
  ~HintRouter() override;

  const QString& CurrentHint() const { return hint_; }
  // The widget whose hint widget shows: widget itself or its nearest container with a status
  // tip, looked for up to widget's window and no further; null when none of them has one.
  static const QWidget* HintSource(const QWidget* widget);
  // The hint that widget shows: HintSource's status tip, or the empty text.
  static QString HintOf(const QWidget* widget);
  // The control under the pointer at local, a point of window: the deepest child that takes
  // the mouse there, else window itself; null when the point lies outside window.
  static QWidget* ControlAt(QWidget& window, QPoint local);

  // Shows text in place of the hint until the pointer moves: a window that closes under a
  // resting pointer does not replace it.
  void Hold(const QString& text);
  // owner's own hint has changed: when the pointer rests on a control that shows it, it shows
  // again, even when it is the text shown last (the status bar may have said something else
  // since).
  void OwnHintChanged(const QWidget& owner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The pointer is at local in window (global on the screen), as one event of its window says.
  void PointerAt(QWidget& window, QPoint local, QPoint global);
  void SetHint(const QString& hint);

  std::function<void(const QString&)> on_hint_changed_;
  QString hint_;
  QPointer<QWidget> pointer_window_;  // the window the pointer was last seen over
  std::optional<QPoint> held_at_;     // where the pointer rested when a text was held
};

}  // namespace vorta
